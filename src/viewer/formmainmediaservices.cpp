/*
 * Answers requests for the page's sound, scroll position, role play and dictionary by looking each
 * up through the page window at the moment of the call, so a part not made yet gives null, zero or
 * false where the code checks for it. A text box shares the remembered file name with the dialogs'
 * state in both directions. The dictionary hands a played sound back through the shared HandOver
 * record, not through a return value.
 */
#include "viewer/formmainmediaservices.h"

#include <QEvent>
#include <QLineEdit>

#include "controls/scrollbar.h"
#include "core/appcontext.h"
#include "core/globals.h"
#include "viewer/formmain.h"
#include "viewer/mediadialogmodels.h"
#include "viewer/pageaudio.h"
#include "viewer/pageeditor.h"
#include "viewer/pageservices.h"
#include "viewer/roleplay.h"
#include "viewer/worddictionary.h"

namespace tamsel {

WaveAudioDevice* FormMainMediaServices::auditionDevice() {
    PageAudio* audio = m_form.audio();
    return audio ? audio->devices().MMControlRecord.get() : nullptr;
}

void FormMainMediaServices::closePagePlayer() {
    if (PageAudio* audio = m_form.audio()) audio->bar().closeSound();
}

// A bar that does not exist counts as 0: with only a horizontal bar standing at 40 the result is
// (40, 0).
QPoint FormMainMediaServices::pageScroll() const {
    const SkinScrollBar* h = m_form.hScroll();
    const SkinScrollBar* v = m_form.vScroll();
    return {h ? h->Value() : 0, v ? v->Value() : 0};
}

void FormMainMediaServices::setNewSoundLinkSize(QSize size) {
    m_editor.setNewSoundLinkSize(size);
}

void FormMainMediaServices::sortDialogs(const QString& rolePlayText, int32_t backColorBefore) {
    m_form.rolePlay().SortDialogs(rolePlayText, backColorBefore);
}

bool FormMainMediaServices::dictionaryHasWord(const QString& upperWord) {
    WordDictionary* d = m_form.services().given().dictionary;
    return d && d->hasListWord(upperWord);
}

QString FormMainMediaServices::showDictionary(QWidget*, const QString& word) {
    return showDictionaryForSound(m_form.context().windows(), word);
}

namespace {

class RememberedFileBox : public QLineEdit {
public:
    RememberedFileBox(QWidget* form, MediaDialogState& state) : QLineEdit(form), m_state(state) {
        setObjectName(QStringLiteral("Text1"));
        setToolTip(QStringLiteral("The last sound or link file the dialogs worked with"));
        // textEdited fires for typing only, not for setText, so refresh() never writes back into
        // the state.
        connect(this, &QLineEdit::textEdited, this, [this](const QString& t) { m_state.rememberedFile = t; });
        form->installEventFilter(this);
        refresh();
    }
    void refresh() {
        if (text() != m_state.rememberedFile) setText(m_state.rememberedFile);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The form's own show and activation are the moments the state may have changed elsewhere;
        // the event itself goes on to the form.
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) refresh();
        return QLineEdit::eventFilter(watched, event);
    }

private:
    MediaDialogState& m_state;
};

}  // namespace

// The form owns the box as its Qt parent. The box keeps a reference to state, which therefore has
// to outlive it.
QWidget* attachRememberedFileBox(QWidget* form, MediaDialogState& state, bool visible) {
    auto* box = new RememberedFileBox(form, state);
    box->setGeometry(640, 705, 150, 22);
    box->setVisible(visible);
    return box;
}

QString showDictionaryForSound(WindowDirectory& windows, const QString& word) {
    HandOver& h = handOver();
    // Only a name played during this call counts, never one left from before.
    h.gDictionaryPlayedSound.clear();
    h.gDictionarySearch = false;
    windows.showDictionary(word);
    const QString played = h.gDictionaryPlayedSound.trimmed();
    h.gDictionaryPlayedSound.clear();
    // The name is trimmed first, so blanks alone count as nothing played; a name isBareFileName
    // rejects also gives an empty string.
    return played.isEmpty() || !isBareFileName(played) ? QString() : played;
}

}  // namespace tamsel
