#pragma once
// The page window's sound: its hidden players, the audio bar and the script
// lines, wired to the window's skinned controls (the Play, Pause and Stop
// buttons "ButtonAudio_0..2", the seek buttons "ButtonAudioF_0..1", the
// position bar "HScrollAudio", the volume bar "Volume") and to its page
// canvas. The window makes one after its skin is applied and owns it; the
// object action, the popup menu and the page change reach the bar through it.
#include <QPointer>

#include <memory>

#include "viewer/audiobar.h"
#include "viewer/pageaudiodevices.h"
#include "viewer/scriptlines.h"

class QLabel;

namespace tamsel {

class FormMain;
class PictureButton;
class SkinScrollBar;

class PageAudio {
public:
    // devices: the real ones unless a test hands in fakes.
    explicit PageAudio(FormMain& form, PageAudioDevices devices = PageAudioDevices::real());
    ~PageAudio();

    AudioBar& bar() { return *m_bar; }
    ScriptLines& lines() { return *m_lines; }
    PageAudioDevices& devices() { return m_devices; }
    void setWindows(ScriptLineWindows* windows) { m_lines->setWindows(windows); }
    void setProgress(ListeningProgress* progress);

private:
    class View;
    class Page;

    PageAudioDevices m_devices;
    std::unique_ptr<View> m_view;
    std::unique_ptr<Page> m_page;
    CourseSoundFiles m_files;
    std::unique_ptr<AudioBar> m_bar;
    std::unique_ptr<ScriptLines> m_lines;
};

}  // namespace tamsel
