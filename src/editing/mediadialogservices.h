#pragma once
// What the author's media and link dialogs need of the page window, and the
// values they carry from one dialog to the next for the rest of the run.
//
// MediaDialogServices has harmless defaults (no player, no scroll, nothing
// sorted, no dictionary) so the dialogs open in tests and tools without a
// page window; FormMainMediaServices is the page window's own.
//
// MediaDialogState: the remembered file (the page window's box "Text1": the
// last sound, link or role-play file the author worked with), the size of a
// new sound link (0 until the sound link dialog first opens, never below 4
// after), and the last script line's sound file and end, which fill a new
// script line.
#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>

class QWidget;

namespace tamsel {

class WaveAudioDevice;
struct MediaDialogState;

class MediaDialogServices {
public:
    virtual ~MediaDialogServices() = default;
    // The device the dialogs audition on (their own player); null: silent.
    virtual WaveAudioDevice* auditionDevice() { return nullptr; }
    // A course sound by its bare name as a native path ("" when not found).
    virtual QString courseSoundPath(const QString& fileName);
    // The folder (Windows-style, ending "\") the author's page-file lists show:
    // the page window's folder list. Default: the edition's content folder.
    virtual QString pageFolder() const;
    // The remembered file: the page window's box when it has one, else the
    // value the dialogs carry themselves.
    virtual QString rememberedFile(const MediaDialogState& state) const;
    virtual void setRememberedFile(MediaDialogState& state, const QString& name);
    // The page window's scroll values, shown beside the link's scroll boxes.
    virtual QPoint pageScroll() const { return {}; }
    // The size the page window gives a new sound link.
    virtual void setNewSoundLinkSize(QSize size) { (void)size; }
    // After a role play's dialog: its script lines numbered by start time;
    // backColorBefore is the role play's number before the edit.
    virtual void sortDialogs(const QString& rolePlayText, int32_t backColorBefore) {
        (void)rolePlayText;
        (void)backColorBefore;
    }
    // The dictionary's list index holds the word (upper case).
    virtual bool dictionaryHasWord(const QString& upperWord) {
        (void)upperWord;
        return false;
    }
    // Shows the dictionary modally on the word. Returns the bare file name of
    // the last pronunciation the author played in it during this call, or ""
    // (nothing played, or a name with a folder part).
    virtual QString showDictionary(QWidget* owner, const QString& word) {
        (void)owner;
        (void)word;
        return {};
    }
};

struct MediaDialogState {
    QString rememberedFile;
    QSize newSoundLinkSize{0, 0};
    QString lastScriptSoundFile;
    int32_t lastScriptEnd = 0;
};

// The folder of the edition's course files: program folder, "123.tzh\", edition code.
QString editionContentFolder();

}  // namespace tamsel
