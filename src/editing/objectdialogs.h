#pragma once
// The page window's editor dialogs by object type: the table says which
// dialog edits which type; a type without a dialog yet opens nothing (and the
// editing side treats it as not shown). Each dialog is built afresh for one
// use, shown modally over the page window and deleted after it.
#include <QPointer>

#include <functional>

#include "editing/editordialog.h"
#include "editing/mediadialogs.h"
#include "editing/pageeditor.h"

class QWidget;

namespace tamsel {

class PageObjectDialogs : public ObjectDialogs {
public:
    // designMode: read when each dialog opens (the author's controls);
    // choices: the file, colour and font choosers the dialogs open.
    PageObjectDialogs(QWidget* owner, std::function<bool()> designMode, CommonDialogs& choices);

    bool showDialog(int type, PageObject& working, const QString& tag) override;
    // The Record object's dialog lives above the page window (the voice
    // tools); it is handed in. False: the dialog did not open.
    void setRecordDialog(std::function<bool(PageObject& working)> show) { m_recordDialog = std::move(show); }
    // The dialog of a type built on working, not shown; nullptr for a type without one.
    EditorDialog* create(int type, PageObject& working);
    // The dialog being shown (tests and screenshots close it).
    EditorDialog* current() const { return m_current; }
    // The author's media and link dialogs, their services and carried values.
    MediaDialogs& media() { return m_media; }

private:
    QPointer<QWidget> m_owner;
    std::function<bool()> m_designMode;
    CommonDialogs& m_choices;
    QPointer<EditorDialog> m_current;
    std::function<bool(PageObject&)> m_recordDialog;
    MediaDialogs m_media;
};

}  // namespace tamsel
