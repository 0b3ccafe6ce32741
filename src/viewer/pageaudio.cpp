/*
 * Ties the audio bar's logic to the skinned controls in both directions. Mouse and change signals
 * from the buttons and scroll bars are forwarded to the AudioBar, and the bar's own state comes
 * back through the View, which sets button values, visibility, range and text. A skin may lack a
 * control and a control may be destroyed early, so the View holds them in QPointers and tests each
 * before use. The script lines are built on the same bar and page.
 */
#include "viewer/pageaudio.h"

#include <QLabel>

#include "controls/picturebutton.h"
#include "controls/scrollbar.h"
#include "core/globals.h"
#include "core/skin.h"
#include "viewer/pageskin.h"

namespace tamsel {

// The audio bar's controls on the page window.
class PageAudio::View : public AudioBarView {
public:
    explicit View(const PageAudioControls& controls) {
        for (int i = 0; i < 3; ++i) {
            m_buttons[i] = controls.buttons[i];
            if (m_buttons[i]) m_buttons[i]->setButtonStyle(PictureButton::OptionButton);
        }
        for (int i = 0; i < 2; ++i) m_seek[i] = controls.seek[i];
        m_position = controls.position;
        m_volume = controls.volume;
        m_volume2 = controls.volume2;
        // The level picture beside the volume bar and the author's position label.
        m_volumePicture = new QLabel(controls.window);
        m_volumePicture->setObjectName(QStringLiteral("pictureVolumeEffect"));
        if (const PageSkinElement* e = controls.volumeEffect) {
            m_volumePicture->move(e->place);
            m_volumePicture->setVisible(e->visible);
        } else {
            // Without a place in the skin the label still exists, only hidden, so setVolumePicture
            // needs no special case.
            m_volumePicture->hide();
        }
        m_labelPos = new QLabel(controls.window);
        m_labelPos->setObjectName(QStringLiteral("LabelPos"));
        m_labelPos->setVisible(edition().gDesignMode);
    }
    // The labels are children of the window, which may delete them first; the QPointers are then
    // null and the deletes do nothing.
    ~View() override {
        delete m_volumePicture.data();
        delete m_labelPos.data();
    }

    void setAudioButtonDown(int i, bool down) override {
        if (i >= 0 && i < 3 && m_buttons[i]) m_buttons[i]->setValue(down ? 1 : 0);
    }
    void setAudioButtonsVisible(bool v) override {
        for (auto& b : m_buttons)
            if (b) b->setVisible(v);
    }
    void setSeekButtonsVisible(bool v) override {
        for (auto& b : m_seek)
            if (b) b->setVisible(v);
    }
    void setPositionBarVisible(bool v) override {
        if (m_position) m_position->setVisible(v);
    }
    void setPositionBarEnabled(bool e) override {
        if (m_position) m_position->setEnabled(e);
    }
    void setPositionBarRange(int mn, int mx) override {
        if (!m_position) return;
        m_position->setMin(mn);
        // The maximum is never set below the minimum: a range of 0 to -1 becomes 0 to 0. The
        // std::clamp in setPositionBarValue needs its bounds in that order.
        m_position->setMax(std::max(mn, mx));
    }
    void setPositionBarValue(int s) override {
        // A value outside the range lands on the nearer end: with 0 to 100, 120 becomes 100.
        if (m_position) m_position->setValue(std::clamp(s, m_position->Min(), m_position->Max()));
    }
    int positionBarValue() const override { return m_position ? m_position->Value() : 0; }
    void setPositionLabel(const QString& t) override {
        if (m_labelPos) m_labelPos->setText(t), m_labelPos->adjustSize();
    }
    void setVolumePicture(const QString& name) override {
        if (!m_volumePicture) return;
        const QImage picture = LoadResourcePicture(name);
        m_volumePicture->setPixmap(QPixmap::fromImage(picture));
        // No layout manages the label, so it takes the picture's size here; a null picture leaves
        // it 0 by 0.
        m_volumePicture->resize(picture.size());
    }

    QPointer<PictureButton> m_buttons[3];
    QPointer<PictureButton> m_seek[2];
    QPointer<SkinScrollBar> m_position;
    QPointer<SkinScrollBar> m_volume;
    QPointer<SkinScrollBar> m_volume2;
    QPointer<QLabel> m_volumePicture;
    QPointer<QLabel> m_labelPos;
};

// The members are built in the order the header declares them, not the order listed here: the
// devices and the view must exist before the bar, and the bar and m_files before the lines.
// Reordering the declarations would pass unbuilt objects along.
PageAudio::PageAudio(const PageAudioControls& controls, AudioBarPage& page, PageAudioDevices devices,
                     const CourseOptions& options)
    : m_devices(std::move(devices)),
      m_view(std::make_unique<View>(controls)),
      m_bar(std::make_unique<AudioBar>(m_devices, *m_view, page, options)),
      m_lines(std::make_unique<ScriptLines>(*m_bar, page, m_files)) {
    AudioBar* bar = m_bar.get();
    for (int i = 0; i < 3; ++i) {
        PictureButton* b = m_view->m_buttons[i];
        if (!b) continue;
        // The bar is the connection's context object, so the connection ends with the bar even if
        // the button lives on, and the raw pointer in the lambda is not used after that.
        QObject::connect(b, &PictureButton::MouseDownEvent, bar,
                         [bar, i](int button, int, float, float) { bar->ButtonAudio_MouseDown(i, button); });
        QObject::connect(b, &PictureButton::Click, bar, [bar, i] { bar->ButtonAudio_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        PictureButton* b = m_view->m_seek[i];
        if (!b) continue;
        QObject::connect(b, &PictureButton::MouseDownEvent, bar,
                         [bar, i] { bar->ButtonAudioF_MouseDown(i); });
        QObject::connect(b, &PictureButton::MouseUpEvent, bar, [bar] { bar->ButtonAudioF_MouseUp(); });
    }
    if (SkinScrollBar* p = m_view->m_position) {
        QObject::connect(p, &SkinScrollBar::MouseDownEvent, bar, [bar] { bar->HScrollAudio_MouseDown(); });
        QObject::connect(p, &SkinScrollBar::MouseMoveEvent, bar, [bar] { bar->HScrollAudio_MouseMove(); });
        QObject::connect(p, &SkinScrollBar::MouseUpEvent, bar, [bar] { bar->HScrollAudio_MouseUp(); });
    }
    if (SkinScrollBar* v = m_view->m_volume) {
        QPointer<SkinScrollBar> volume(v);
        QObject::connect(v, &SkinScrollBar::Change, bar, [bar, volume] {
            if (volume) bar->Volume_Change(volume->Value());
        });
        // Hands the bar its starting volume once, since Change reports only later movements. It
        // comes from AudioBar's stored value, not from the control.
        bar->Volume_Change(AudioBar::volumeBarValue());
    }
    if (SkinScrollBar* v = m_view->m_volume2) {
        QPointer<SkinScrollBar> volume(v);
        QObject::connect(v, &SkinScrollBar::Change, bar, [bar, volume] {
            if (volume) bar->Volume2_Change(volume->Value());
        });
    }
}

QLabel* PageAudio::positionLabel() const {
    return m_view->m_labelPos;
}

// Defaulted here because View is complete only in this file, which its unique_ptr needs for
// deletion. Members go in reverse order: lines, bar, files, view, devices.
PageAudio::~PageAudio() = default;

void PageAudio::setProgress(ProgressRecorder* progress) {
    m_bar->setProgress(progress);
    m_lines->setProgress(progress);
}

}  // namespace tamsel
