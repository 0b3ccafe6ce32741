#pragma once
// The launcher: the program's first window. Borderless and skinned; its look
// and its picture buttons (ButtonPush, indexes 0, 1, 2, ...) come from the
// running edition's skin (launcherlayout.h), and every press goes, with its
// index, to the edition's action member (launcheractions.h).
//
// Placement: with "OptionBlackBack" TRUE (the black background off) the
// window takes the background picture's size and is centred; otherwise it
// fills the screen in black, the background sits centred in PictureBackground
// and every other control is shifted by the same amount.
//
// Lifecycle: a launcher is loaded afresh each time it is shown (the page
// window's Exit and F4 show a new one); it is never deleted inside its own
// handlers, only hidden and deleted later. What must outlive a reload (the
// tutorial flag, the logo frame, the online page flag) lives in the
// launcher windows' session.
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVector>

#include "core/skinnedform.h"
#include "launcher/launcherlayout.h"
#include "launcher/launcherwindow.h"

namespace tamsel {

class CourseOptions;
class PictureButton;

class FormSelectBook : public SkinnedForm {
    Q_OBJECT
public:
    explicit FormSelectBook(LauncherWindows& windows, QWidget* parent = nullptr);
    ~FormSelectBook() override;

    // Form_Load: skin, developer controls, placement, caption.
    void load();

    // ButtonPush_Click.
    void pushButton(int index);

    int buttonCount() const { return m_buttons.size(); }
    PictureButton* button(int index) const;
    QLabel* pictureBackground() const { return m_pictureBackground; }
    PictureButton* cmdSettings() const { return m_cmdSettings; }
    PictureButton* cmdEnglish() const { return m_cmdEnglish; }
    QPushButton* cmdEncode() const { return m_cmdEncode; }
    const LayoutResult& layoutResult() const { return m_layout; }
    // The running edition's skin with the options as they stand.
    static LayoutResult skinLayout(const LauncherLayout& layout, const CourseOptions& options);
    bool blackScreen() const { return m_blackScreen; }
    // The shift of the skin on the black screen ((0,0) in the fitted window).
    QPoint skinOffset() const { return m_skinOffset; }

    // Hides the window and deletes it once its handlers have returned.
    void unloadLater();
    bool isUnloading() const { return m_unloading; }

    LauncherWindows& launcherWindows() const { return m_windows; }
    AppContext& context() const { return m_windows.context(); }

    QTimer& timerTamsel() { return m_timerTamsel; }
    QTimer& timerInternet() { return m_timerInternet; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applySkin();
    void placeAuthorButtons();
    void applyHardDiskButtonRule();
    void formActivate();
    bool creditClick(QMouseEvent* event);
    void timer1Tick();
    void timerTamselTick();
    void timerInternetTick();
    static void paintOverTheSkin(PictureButton* b);
    PictureButton* newButton(int index);
    void applyElement(PictureButton* b, const ElementState& e);
    static QImage greyedFace(const QImage& up);
    void drawHeaderFaces();

    LauncherWindows& m_windows;
    QVector<PictureButton*> m_buttons;
    QLabel* m_pictureBackground = nullptr;
    QLabel* m_pictureTamsel = nullptr;
    PictureButton* m_cmdSettings = nullptr;
    PictureButton* m_cmdEnglish = nullptr;
    QPushButton* m_cmdEncode = nullptr;
    QPushButton* m_cmdChooseRunDir = nullptr;
    QImage m_background;
    QImage m_logoStrip;
    LayoutResult m_layout;
    bool m_blackScreen = false;
    bool m_unloading = false;
    QPoint m_skinOffset;
    QTimer m_timer1;
    QTimer m_timerTamsel;
    QTimer m_timerInternet;
};

// Starts decoding the pictures the running edition's launcher shows first
// (its background and faces) on a thread of the picture library, so they are
// ready when the launcher loads (the start installs the fonts meanwhile).
void DecodeLauncherSkinAhead(const CourseOptions& options);

}  // namespace tamsel
