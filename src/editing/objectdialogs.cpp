/*
 * Opens the editing dialog for a page object and runs it modally on the working copy. create asks
 * the media dialogs first and then this table; showDialog wraps it with the tag, the modal run and
 * the deletion. Records take a separate route through a callback.
 */
#include "editing/objectdialogs.h"

#include "editing/formboxnew.h"
#include "editing/formcheckbox.h"
#include "core/globals.h"
#include "editing/formcheck.h"
#include "editing/formmemo.h"
#include "editing/formmsg.h"
#include "editing/formmsgtext.h"
#include "editing/authorfilebox.h"
#include "editing/formtext.h"

namespace tamsel {

namespace {

using DialogFactory = EditorDialog* (*)(PageObject&, CommonDialogs&, bool designMode, QWidget* owner);

// Each factory has the same signature so the table stays uniform; those that leave the design flag
// unnamed build dialogs that do not depend on it. otshape, otline and OTBox share FormBoxNew.
constexpr struct {
    int type;
    DialogFactory make;
} kDialogs[] = {
    {OTText,
     [](PageObject& w, CommonDialogs& c, bool d, QWidget* o) -> EditorDialog* {
         return new FormText(w, c, d, o);
     }},
    {OTCheckMark,
     [](PageObject& w, CommonDialogs& c, bool, QWidget* o) -> EditorDialog* {
         return new FormCheck(w, c, o);
     }},
    {OTTextbox,
     [](PageObject& w, CommonDialogs& c, bool d, QWidget* o) -> EditorDialog* {
         return new FormTextBox(w, c, d, o);
     }},
    {OTCheckBox,
     [](PageObject& w, CommonDialogs& c, bool, QWidget* o) -> EditorDialog* {
         return new FormCheckBox(w, c, startup().gEditionId, o);
     }},
    {OTMemo,
     [](PageObject& w, CommonDialogs& c, bool, QWidget* o) -> EditorDialog* {
         return new FormMemo(w, c, o);
     }},
    {otshape,
     [](PageObject& w, CommonDialogs& c, bool d, QWidget* o) -> EditorDialog* {
         return new FormBoxNew(w, c, d, o);
     }},
    {otline,
     [](PageObject& w, CommonDialogs& c, bool d, QWidget* o) -> EditorDialog* {
         return new FormBoxNew(w, c, d, o);
     }},
    {OTshapeTip,
     [](PageObject& w, CommonDialogs& c, bool d, QWidget* o) -> EditorDialog* {
         return new FormShapeTip(w, c, d, o);
     }},
    {OTBox,
     [](PageObject& w, CommonDialogs& c, bool d, QWidget* o) -> EditorDialog* {
         return new FormBoxNew(w, c, d, o);
     }},
    {OTMessage,
     [](PageObject& w, CommonDialogs& c, bool, QWidget* o) -> EditorDialog* { return new FormMsg(w, c, o); }},
    {OTMessageText,
     [](PageObject& w, CommonDialogs& c, bool, QWidget* o) -> EditorDialog* {
         return new FormMsgText(w, c, o);
     }},
};

}  // namespace

// choices is kept for later dialogs and must outlive them. designMode is a callback, so each
// create sees the mode of that moment.
PageObjectDialogs::PageObjectDialogs(QWidget* owner, std::function<bool()> designMode, CommonDialogs& choices)
    : m_owner(owner), m_designMode(std::move(designMode)), m_choices(choices) {}

// The caller owns the returned dialog. A type present in both tables would go to the media dialog,
// which is not told the design mode.
EditorDialog* PageObjectDialogs::create(int type, PageObject& working) {
    // Calling an empty std::function throws, so an unset callback counts as not in design mode.
    const bool design = m_designMode && m_designMode();
    if (EditorDialog* media = m_media.create(type, working, m_choices, m_owner)) return media;
    for (const auto& d : kDialogs)
        if (d.type == type) return d.make(working, m_choices, design, m_owner);
    return nullptr;
}

// True means that a dialog ran, not that the author chose Ok; what was decided has to be read from
// working. For OTRecord the callback's own answer is returned, or false when none is set.
bool PageObjectDialogs::showDialog(int type, PageObject& working, const QString& tag) {
    if (type == OTRecord) return m_recordDialog && m_recordDialog(working);
    // Runs before the dialog is built, and also for a type that create then turns down.
    rememberObjectFile(m_owner, type, working, tag);
    EditorDialog* dialog = create(type, working);
    if (!dialog) return false;
    // Must precede exec, because the tag "New" is what marks insert mode.
    dialog->setTag(tag);
    m_current = dialog;
    dialog->exec();
    delete dialog;
    return true;
}

}  // namespace tamsel
