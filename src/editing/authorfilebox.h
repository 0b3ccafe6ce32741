#pragma once
// The page window's text box "Text1": in author mode it shows, and carries
// between the author's dialogs, the last file name of a sound, message, link
// or role-play object. The edit dispatch writes the object's name into it
// before such a dialog opens (when the name is not empty); the message
// picture dialog preselects it in its file list and writes the chosen name
// back on OK. The editing part makes the box, a child of the page window, and
// registers it with the window; the dialogs reach it from their own widget.
#include <QString>

class QLineEdit;
class QWidget;

namespace tamsel {

enum class AuthorLayout;

struct PageObject;

// The box of the window of widget (the page window, or the window a widget
// of the editing part was handed to), made there on first use when the
// editing part has not made it (nullptr without a window).
QLineEdit* authorFileBox(QWidget* widget);
// The box of the window of widget when one is made already, else nullptr.
QLineEdit* registeredAuthorFileBox(QWidget* widget);
// Names the box and places it from the layout's table.
void setUpAuthorFileBox(QLineEdit* box, AuthorLayout layout);
// The box (a child of the page window now) becomes its window's remembered-file box.
void registerAuthorFileBox(QLineEdit* box);
QString rememberedFileName(QWidget* pageWindow);
void setRememberedFileName(QWidget* pageWindow, const QString& name);
// The file name an object hands to the box before its dialog opens: the
// trimmed text of a Sound, Message, Role Play or Message Text, a sound link's
// whole text; empty for other types and for an empty text.
QString rememberedNameOf(int type, const PageObject& object);
// The dispatch's hand-over before the dialog of an existing object opens.
void rememberObjectFile(QWidget* pageWindow, int type, const PageObject& object, const QString& tag);

}  // namespace tamsel
