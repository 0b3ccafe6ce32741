#pragma once
// The launcher's button actions: ButtonPush_Click hands the index here and
// the running edition's book table says what it does (book, About, Help,
// web site, Minimize, Users, Exit, ...). A book runs the common book steps
// (bookactions.h) and then opens the page window, which replaces the
// launcher: the launcher is hidden and deleted later, never inside its own
// click handler, and nothing after the page window opens touches it.
namespace tamsel {

class FormSelectBook;

// The action member of the running edition for a button index.
void runLauncherAction(FormSelectBook& form, int index);

// Exit: asks "Are you sure you want to exit?" (OK and Cancel); on OK frees
// the picture library, unloads the launcher and ends the run with status 0.
// Returns false when the learner cancelled.
bool runLauncherExit(FormSelectBook& form);

// Help viewer with a library picture ("Documnet", "Products").
void showHelpPicture(FormSelectBook& form, const char* pictureName);

// The product list, modal, over the launcher.
void showProducts(FormSelectBook& form);

}  // namespace tamsel
