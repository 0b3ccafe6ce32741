#pragma once
// The page window's sound: its hidden players, the audio bar and the script
// lines, wired to the skinned controls the window hands in (the Play, Pause
// and Stop buttons, the seek buttons, the position bar, the volume bar) and
// to its page (AudioBarPage). The window makes one after its skin is applied
// and owns it; the object action, the popup menu and the page change reach
// the bar through it.
#include <QPointer>

#include <memory>

#include "viewer/audiobar.h"
#include "viewer/pageaudiodevices.h"
#include "viewer/scriptlines.h"

class QLabel;

namespace tamsel {

class CourseOptions;

class PictureButton;
class SkinScrollBar;
struct PageSkinElement;

// The page window's audio controls; a skin may lack any of them.
struct PageAudioControls {
    QWidget* window = nullptr;       // holds the level picture and the author's position label
    PictureButton* buttons[3] = {};  // Play, Pause, Stop
    PictureButton* seek[2] = {};     // Fast Rewind, Fast Forward
    SkinScrollBar* position = nullptr;
    SkinScrollBar* volume = nullptr;
    SkinScrollBar* volume2 = nullptr;               // the horizontal bar, whose value is the volume itself
    const PageSkinElement* volumeEffect = nullptr;  // where the level picture stands, if anywhere
};

class PageAudio {
public:
    // page: the page the lines are highlighted on, outliving this.
    // devices: the real ones unless a test hands in fakes; options: the
    // course options whose "WMP" choice the bar follows.
    PageAudio(const PageAudioControls& controls, AudioBarPage& page, PageAudioDevices devices,
              const CourseOptions& options);
    ~PageAudio();

    AudioBar& bar() { return *m_bar; }
    ScriptLines& lines() { return *m_lines; }
    PageAudioDevices& devices() { return m_devices; }
    void setWindows(ScriptLineWindows* windows) { m_lines->setWindows(windows); }
    void setProgress(ProgressRecorder* progress);
    // The author's position label (null once gone).
    QLabel* positionLabel() const;

private:
    class View;

    PageAudioDevices m_devices;
    std::unique_ptr<View> m_view;
    CourseSoundFiles m_files;
    std::unique_ptr<AudioBar> m_bar;
    std::unique_ptr<ScriptLines> m_lines;
};

}  // namespace tamsel
