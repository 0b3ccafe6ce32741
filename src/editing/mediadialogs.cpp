/*
 * Finds the dialog for a media or link object by walking a constant table of type, optional test
 * and factory, and builds it on the working copy. Every factory hands on the same services and the
 * same MediaDialogState, so what one dialog leaves there, such as the last script line's end, is
 * what the next one finds.
 */
#include "editing/mediadialogs.h"

#include "core/globals.h"
#include "editing/formhyperlink.h"
#include "editing/formmovie.h"
#include "editing/formroleplay1.h"
#include "editing/formsound.h"
#include "editing/formsoundhyperlink.h"
#include "editing/formsoundscript.h"

namespace tamsel {

namespace {

using MediaFactory = EditorDialog* (*)(PageObject&, CommonDialogs&, MediaDialogServices&, MediaDialogState&,
                                       QWidget* owner);

// selects: the row applies to this object (a script line or not, for Sound HL).
constexpr struct {
    int type;
    // Null means that the type alone decides. The two OTSoundHyperlink rows carry opposite tests,
    // so one of them fits every such object; a row with a null test placed above them would take
    // both.
    bool (*selects)(const PageObject&);
    // The lambdas capture nothing, as only then do they convert to plain function pointers; the
    // edition is therefore read inside them, when a dialog is built.
    MediaFactory make;
} kMediaDialogs[] = {
    {OTSound, nullptr,
     [](PageObject& w, CommonDialogs& c, MediaDialogServices& s, MediaDialogState& st,
        QWidget* o) -> EditorDialog* { return new FormSound(w, c, s, st, startup().gEditionId, o); }},
    {OTMovie, nullptr,
     [](PageObject& w, CommonDialogs& c, MediaDialogServices& s, MediaDialogState& st,
        QWidget* o) -> EditorDialog* { return new FormMovie(w, c, s, st, o); }},
    {OTHyperlink, nullptr,
     [](PageObject& w, CommonDialogs& c, MediaDialogServices& s, MediaDialogState& st,
        QWidget* o) -> EditorDialog* { return new FormHyperLink(w, c, s, st, o); }},
    {OTSoundHyperlink, [](const PageObject& w) { return w.isScriptLine(); },
     [](PageObject& w, CommonDialogs& c, MediaDialogServices& s, MediaDialogState& st,
        QWidget* o) -> EditorDialog* { return new FormSoundScript(w, c, s, st, startup().gEditionId, o); }},
    {OTSoundHyperlink, [](const PageObject& w) { return !w.isScriptLine(); },
     [](PageObject& w, CommonDialogs& c, MediaDialogServices& s, MediaDialogState& st,
        QWidget* o) -> EditorDialog* { return new FormSoundHyperLink(w, c, s, st, o); }},
    {OTHyperlinkIcon, nullptr,
     [](PageObject& w, CommonDialogs& c, MediaDialogServices& s, MediaDialogState& st,
        QWidget* o) -> EditorDialog* { return new FormHyperlinkIcon(w, c, s, st, startup().gEditionId, o); }},
    {OTRolePlay, nullptr,
     [](PageObject& w, CommonDialogs& c, MediaDialogServices& s, MediaDialogState& st,
        QWidget* o) -> EditorDialog* { return new FormRolePlay1(w, c, s, st, o); }},
};

}  // namespace

MediaDialogs::MediaDialogs() : m_services(std::make_unique<MediaDialogServices>()) {}
MediaDialogs::~MediaDialogs() = default;

void MediaDialogs::setServices(std::unique_ptr<MediaDialogServices> services) {
    // Null brings the defaults back, because services() and create dereference m_services
    // unchecked. The old services are destroyed here while open dialogs still hold a reference to
    // them, so call this with no dialog alive.
    m_services = services ? std::move(services) : std::make_unique<MediaDialogServices>();
}

EditorDialog* MediaDialogs::create(int type, PageObject& working, CommonDialogs& choices, QWidget* owner) {
    for (const auto& d : kMediaDialogs)
        if (d.type == type && (!d.selects || d.selects(working)))
            return d.make(working, choices, *m_services, m_state, owner);
    return nullptr;
}

}  // namespace tamsel
