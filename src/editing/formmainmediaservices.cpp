#include "editing/formmainmediaservices.h"

#include "controls/scrollbar.h"
#include "core/appcontext.h"
#include "core/globals.h"
#include "editing/authorfilebox.h"
#include "editing/mediadialogmodels.h"
#include "viewer/pageaudio.h"
#include "viewer/pageeditinghost.h"
#include "editing/pageeditor.h"
#include "viewer/pageservices.h"
#include "viewer/roleplay.h"
#include "viewer/worddictionary.h"

namespace tamsel {

WaveAudioDevice* FormMainMediaServices::auditionDevice() {
    PageAudio* audio = m_host.audio();
    return audio ? audio->devices().MMControlRecord.get() : nullptr;
}

QString FormMainMediaServices::rememberedFile(const MediaDialogState&) const {
    return rememberedFileName(&m_host.window());
}

void FormMainMediaServices::setRememberedFile(MediaDialogState& state, const QString& name) {
    MediaDialogServices::setRememberedFile(state, name);
    setRememberedFileName(&m_host.window(), name);
}

QPoint FormMainMediaServices::pageScroll() const {
    const SkinScrollBar* h = m_host.horizontalScroll();
    const SkinScrollBar* v = m_host.verticalScroll();
    return {h ? h->Value() : 0, v ? v->Value() : 0};
}

void FormMainMediaServices::setNewSoundLinkSize(QSize size) {
    m_editor.setNewSoundLinkSize(size);
}

void FormMainMediaServices::sortDialogs(const QString& rolePlayText, int32_t backColorBefore) {
    PageRolePlay::SortDialogs(m_host.objects(), rolePlayText, backColorBefore);
}

bool FormMainMediaServices::dictionaryHasWord(const QString& upperWord) {
    WordDictionary* d = m_host.dictionary();
    return d && d->hasListWord(upperWord);
}

QString FormMainMediaServices::showDictionary(QWidget*, const QString& word) {
    return showDictionaryForSound(m_host.windows(), word);
}

QString showDictionaryForSound(WindowDirectory& windows, const QString& word) {
    const QString played = windows.showDictionary(word, true).trimmed();
    return played.isEmpty() || !isBareFileName(played) ? QString() : played;
}

}  // namespace tamsel
