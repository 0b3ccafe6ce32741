#pragma once
// The start procedures of the course editions: each makes the process an
// edition of its own in one fixed order - program folder, single instance,
// constants, hard-disk option, screen-width check, picture library (program
// "Res\dll\"), author-mode root, content location (CD label loop, the CD
// label table, or the program folder), fonts (for this program only),
// setup-kit check, random seed, then the launcher (or the splash window).
// The constants and the per-edition choices come from the edition table
// (core/editiontable.h); the few steps only some editions take are hooks in
// editionstart_table.cpp. A refusal (second instance, missing library,
// Cancel in a prompt) ends the program through ExitProgram and the procedure
// returns at once; every other failing step is logged and skipped.
#include <QString>
#include <cstdint>

namespace tamsel {

// Runs the start procedure of an edition (1 to 26); any other number runs
// none. Installed as Main's edition procedure (the context's editionStart).
// The splash of the editions that have one is the window directory's.
void RunEditionStartProcedure(int16_t editionId);
// Edition 21's procedure: RunEditionStartProcedure(21).
void MainFenwhistle();
// The procedure's name ("MainFenwhistle"), empty for an unknown edition.
QString EditionProcedureName(int16_t editionId);

// Fonts the edition procedure installs from the content's "Fon" folder.
QStringList EditionFontFiles(int16_t editionId);

// True when the edition's start can take its content from its labelled disc
// only: a CD label loop and no hard-disk path (editions 3, 4 and 15). In
// author mode only an edition that takes no author-mode root (edition 4)
// still needs its disc.
bool EditionNeedsItsDisc(int16_t editionId, bool designMode);
// True when the edition takes no author-mode root: in author mode its
// content comes from wherever learner mode finds it.
bool EditionHasNoAuthorRoot(int16_t editionId);

}  // namespace tamsel
