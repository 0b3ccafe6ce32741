#pragma once
// The page window's side of the author's media and link dialogs: the
// remembered file in the page window's author box "Text1", auditions
// on the page's model-line player (the dialogs are modal, so nothing else
// plays on it meanwhile), the page's scroll values, the size of the next new
// sound link, the renumbering of a dialogue's script lines after its role
// play was edited, and the dictionary: a word lookup in the list index and
// the dictionary window, which hands back the pronunciation the author
// played in it (inside the program, never through the clipboard).
#include <QPointer>
#include <QWidget>

#include "editing/mediadialogservices.h"

namespace tamsel {

class PageEditingHost;
class PageEditor;

class FormMainMediaServices : public MediaDialogServices {
public:
    // owner: a widget the page window holds (the remembered file is its window's box).
    FormMainMediaServices(PageEditingHost& host, PageEditor& editor, QWidget* owner)
        : m_host(host), m_editor(editor), m_owner(owner) {}

    WaveAudioDevice* auditionDevice() override;
    QString rememberedFile(const MediaDialogState& state) const override;
    void setRememberedFile(MediaDialogState& state, const QString& name) override;
    QPoint pageScroll() const override;
    void setNewSoundLinkSize(QSize size) override;
    void sortDialogs(const QString& rolePlayText, int32_t backColorBefore) override;
    bool dictionaryHasWord(const QString& upperWord) override;
    QString showDictionary(QWidget* owner, const QString& word) override;

private:
    PageEditingHost& m_host;
    PageEditor& m_editor;
    QPointer<QWidget> m_owner;
};

// What the dictionary window handed back as the pronunciation played in it:
// its bare name, "" when none was played or the name has a folder part.
QString soundPlayedInDictionary(const QString& played);

}  // namespace tamsel
