#pragma once
// Sound objects and dialogue script lines on the page: a click plays the
// sound (a script line only its span, stopping by itself) on the audio bar,
// taking the sound from the course media archive (the author's loose file in
// author mode); a right press on a line opens the "Sound Scripts" menu, whose
// items play the model, play the learner's own recording of the line, or
// hand the line to the speaking, pronunciation and dictionary windows.
//
// A script line is a page object of type 12 with Associate 14: PicID the
// dialogue's sound file (with its extension), PicDown and PicMove the span in
// ms as text, Text the Persian text, "//", the English sentence; Solid -1
// marks a dictionary word. A plain sound keeps its file in Text and its start
// in BackColor. The learner's recording of a line is "<sound base>_<start
// ms>.wav" in the user's folder, where the say-the-sentence window saved it.
#include <QPoint>
#include <QString>
#include <QVector>

#include "viewer/audiobar.h"

class QWidget;

namespace tamsel {

class WordDictionary;

class ScriptLines {
public:
    struct MenuItem {
        int index;
        const char* caption;
    };
    // The "Sound Scripts" menu; Copy and Paste are never shown.
    static constexpr MenuItem kMenuItems[] = {
        {1, "Play Main Voice"}, {2, "Play My Voice"},   {3, "Role Play This Item"},
        {4, "Pronounce Check"}, {5, "Show Dictionary"}, {6, "Copy"},
        {7, "Paste"},
    };
    struct MenuItemState {
        bool visible = false;
        bool enabled = true;
    };

    ScriptLines(AudioBar& bar, AudioBarPage& page, SoundFiles& files);
    void setWindows(ScriptLineWindows* windows) { m_windows = windows; }
    void setProgress(ProgressRecorder* progress) { m_progress = progress; }
    // Where a word line's words get their sounds (none: a word line is silent).
    void setDictionary(WordDictionary* dictionary) { m_dictionary = dictionary; }

    // The line pressed or clicked last, and the object whose sound started last (-1: none).
    int CurrentObject = -1;
    int LastPlayedObject = -1;

    // The press on a sound object (type 0 or 12), after the caller checked the
    // course media: closes the previous sound, highlights a clicked line,
    // starts the sound and sets the bar's range. Returns 0 (the press goes
    // on), 1 (media-player back-end) or 2 (handled).
    int SoundObjectAction(int index, int shift);
    void PlaySoundWhenClickOnScriptObject(int index, bool& flagMediaPlayer, int shift);

    void SetPopupMenuItems(int16_t dictMode);
    MenuItemState menuItem(int index) const;
    void PopupMenuEvent(int index);
    // Shows the menu for CurrentObject centred on a screen point and runs the chosen item.
    void popUpMenu(QWidget* parent, const QPoint& globalPos);

    // The learner's recording of a script line in the user's folder (native path).
    static QString learnerRecording(const PageObject& line);

private:
    const PageObject* line(int index) const;
    QString lineSound(const PageObject& line, const QString& tempName);
    void speakWordLine(const PageObject& line);
    static void tellSoundMissing(const QString& name);
    // The line's sound and span, for the speaking windows.
    static SpeakingRequest lineRequest(const PageObject& line);

    AudioBar& m_bar;
    AudioBarPage& m_page;
    SoundFiles& m_files;
    ScriptLineWindows* m_windows = nullptr;
    ProgressRecorder* m_progress = nullptr;
    WordDictionary* m_dictionary = nullptr;
    MenuItemState m_items[8];
};

// Sounds of the course through the program's paths: media-archive members
// into the private temporary folder, the author's files.
class CourseSoundFiles : public SoundFiles {
public:
    QString extractMediaClip(const QString& memberName, const QString& tempName) override;
    QString authorSound(const QString& fileName) override;
};

}  // namespace tamsel
