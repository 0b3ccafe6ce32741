/*
 * Serves the media and link dialogs by passing their requests on: scroll, audition, script sorting
 * and dictionary go to the page host, the next link size to the editor, the remembered file to the
 * owner's window. Host and editor are held by reference and must outlive this object, while the
 * owner pointer turns null with its widget.
 */
#include "editing/formmainmediaservices.h"

#include "core/globals.h"
#include "editing/authorfilebox.h"
#include "editing/mediadialogmodels.h"
#include "editing/pageeditor.h"
#include "viewer/pageeditinghost.h"

namespace tamsel {

WaveAudioDevice* FormMainMediaServices::auditionDevice() {
    return m_host.auditionDevice();
}

QString FormMainMediaServices::rememberedFile(const MediaDialogState&) const {
    return rememberedFileName(m_owner);
}

void FormMainMediaServices::setRememberedFile(MediaDialogState& state, const QString& name) {
    MediaDialogServices::setRememberedFile(state, name);
    setRememberedFileName(m_owner, name);
}

QPoint FormMainMediaServices::pageScroll() const {
    return m_host.scroll();
}

void FormMainMediaServices::setNewSoundLinkSize(QSize size) {
    m_editor.setNewSoundLinkSize(size);
}

void FormMainMediaServices::sortDialogs(const QString& rolePlayText, int32_t backColorBefore) {
    m_host.sortDialogs(rolePlayText, backColorBefore);
}

bool FormMainMediaServices::dictionaryHasWord(const QString& upperWord) {
    return m_host.dictionaryHasWord(upperWord);
}

QString FormMainMediaServices::showDictionary(QWidget*, const QString& word) {
    return soundPlayedInDictionary(m_host.showDictionary(word));
}

// Trimming comes before the check, so " a.wav " is judged and returned as "a.wav", and a name of
// blanks counts as none.
QString soundPlayedInDictionary(const QString& played) {
    const QString name = played.trimmed();
    return name.isEmpty() || !isBareFileName(name) ? QString() : name;
}

}  // namespace tamsel
