/*
 * Lets the learner record, replay and save a sound for one page object, using the audio bar's
 * device rather than one of its own. load opens the object's file in that device, builds the
 * buttons and registers the dialog with the bar, which can then call back to move the position bar
 * and set the time text. The audio buttons send commands and take their pressed look from the
 * device's mode afterwards. Save writes the file first and the object second; Delete marks the
 * object and removes the file. Closing and destruction both end in unload, which acts once.
 */
#include "voice/formrec.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>

#include "controls/modalrun.h"
#include "controls/picturebutton.h"
#include "controls/scrollbar.h"
#include "core/contentpaths.h"
#include "core/messagebox.h"
#include "core/skin.h"
#include "core/stringtable.h"
#include "platform/logger.h"
#include "platform/waveaudiodevice.h"
#include "platform/winpath.h"
#include "viewer/audiobar.h"

namespace tamsel {

namespace {

// Start of the picture names: with row name "OK" and suffix "_UP" the resource is
// "MainForm_Tools_SoundRecord_OK_UP".
constexpr const char* kPrefix = "MainForm_Tools_SoundRecord_";
// The time display: under the background's title band (24 pixels), left of the icons.
constexpr QPoint kClockPlace(6, 30);

// One button's pictures, place and tooltip. The order of the rows must follow the DialogButton and
// AudioButton enums, since load passes the row index on to the click handlers.
struct FaceRow {
    const char* name;  // after the prefix
    const char* up;
    const char* down;
    const char* move;
    int left, top;
    int tooltip;  // string number; 0 for Save's joined text
};

// The dialog buttons: Save, Cancel, Delete and the close box.
constexpr FaceRow kDialogButtons[] = {
    {"OK", "_UP", "_Down", "_Move", 20, 120, 0},
    {"Cancel", "_UP", "_Down", "_Move", 47, 120, 102},
    {"Delete", "_Up", "_Down", "_Move", 74, 120, 103},
    {"Exit", "_Up", "_Down", "_Move", 384, 0, 107},
};

// The audio buttons, 26 pixels apart.
constexpr FaceRow kAudioButtons[] = {
    {"Play", "_Up", "_Down", "_move", 154, 123, 114},  {"Pause", "_Up", "_Down", "_move", 180, 123, 113},
    {"Stop", "_Up", "_Down", "_move", 206, 123, 112},  {"Record", "_Up", "_Down", "_move", 232, 123, 116},
    {"First", "_Up", "_Down", "_move", 258, 123, 117},
};

// Pairs a device mode with the button shown pressed for it; a closed device counts as stopped, and
// a mode without a row leaves the buttons up.
struct ModeButton {
    int mode;
    int button;
};
constexpr ModeButton kModeButtons[] = {
    {WaveAudioDevice::ModeNotOpen, FormRec::Stop}, {WaveAudioDevice::ModeStop, FormRec::Stop},
    {WaveAudioDevice::ModePlay, FormRec::Play},    {WaveAudioDevice::ModeRecord, FormRec::Record},
    {WaveAudioDevice::ModePause, FormRec::Pause},
};

constexpr int kLeftButton = 1;

PictureButton* makeButton(QWidget* parent, const QString& base, const FaceRow& row) {
    auto* b = new PictureButton(parent);
    b->setPicture(LoadResourcePicture(base + QLatin1String(row.up)));
    b->setPictureDown(LoadResourcePicture(base + QLatin1String(row.down)));
    b->setPictureMove(LoadResourcePicture(base + QLatin1String(row.move)));
    b->setMoveAnimate(true);
    b->move(row.left, row.top);
    b->setToolTip(row.tooltip ? LoadResString(row.tooltip)
                              : LoadResString(139) + QStringLiteral(" & ") + LoadResString(107));
    b->show();
    return b;
}

}  // namespace

void FormRec::editRecordObject(AudioBar& bar, PageObject& object, QWidget* owner) {
    auto* form = new FormRec(bar, object, owner);
    runModal(form);
}

// A text of " Hello " gives "Hello.wav". An empty text would still make ".wav", hence its own
// test. An empty result leaves m_file empty, which saveRecording reports and Delete passes over.
QString FormRec::recordingPath(const PageObject& object) {
    const QString name = trimmed(object.Text) + QStringLiteral(".wav");
    // The name comes from the page file: it may only name a file in the user's folder.
    if (!winpath::isSafeComponent(name) || trimmed(object.Text).isEmpty()) return {};
    const QString path = ResolveFilePath(name, false, kWavLearner);
    return path.isEmpty() ? QString() : winpath::toNativeOutput(path);
}

// Bar and object are kept by reference and must outlive the dialog. The file name is fixed here,
// so a later change of the object's text does not move the recording.
FormRec::FormRec(AudioBar& bar, PageObject& object, QWidget* parent)
    : SkinnedForm(parent, Qt::FramelessWindowHint | Qt::Tool | Qt::Dialog),
      m_audioBar(bar),
      m_object(object),
      m_file(recordingPath(object)) {
    setWindowTitle(QStringLiteral("Record Voice"));
    load();
}

FormRec::~FormRec() {
    unload();
}

WaveAudioDevice& FormRec::device() {
    return m_audioBar.mci();
}

void FormRec::load() {
    // Icons: option buttons in a row, 4 pixels apart.
    int left = 150;
    for (int i = 0; i < 4; ++i) {
        const QString prefix = QLatin1String(kIconPrefixes[i]);
        auto* b = new PictureButton(this);
        b->setButtonStyle(PictureButton::OptionButton);
        b->setPicture(LoadResourcePicture(prefix + QStringLiteral("Up")));
        b->setPictureDown(LoadResourcePicture(prefix + QStringLiteral("Down")));
        b->setPictureMove(LoadResourcePicture(prefix + QStringLiteral("Move")));
        b->setMaskPicture(LoadResourcePicture(QStringLiteral("MIC_trabsparent")));
        b->setProperty("tag", prefix + QStringLiteral("UP"));
        b->setRuntimeCopy(i > 0);
        b->move(left, 37);
        left += b->width() + 4;
        b->show();
        connect(b, &PictureButton::Click, this, [this, i] { ButtonMyIcon_Click(i); });
        m_iconButtons.append(b);
    }
    // Names are compared in upper case because Save writes "MIc3_Up" while the tag is "MIc3_UP";
    // both become "MIC3_UP". With no match, no icon is marked and m_selectedIcon stays 0, so Save
    // would write the first icon.
    const QString picId = trimmed(m_object.PicID).toUpper();
    for (int i = 0; i < m_iconButtons.size(); ++i) {
        if (m_iconButtons[i]->property("tag").toString().toUpper() == picId) {
            m_iconButtons[i]->setValue(1);
            m_selectedIcon = i;
            break;
        }
    }

    WaveAudioDevice& mci = device();
    mci.setCommand(QStringLiteral("Close"));
    mci.setDeviceType(QStringLiteral("WaveAudio"));
    mci.setFileName(m_file);
    mci.setCommand(QStringLiteral("open"));

    const QString base = QLatin1String(kPrefix);
    for (int i = 0; i < 4; ++i) {
        PictureButton* b = makeButton(this, base + QLatin1String(kDialogButtons[i].name), kDialogButtons[i]);
        b->setRuntimeCopy(i > 0);
        connect(b, &PictureButton::Click, this, [this, i] { MyButtons_Click(i); });
        m_dialogButtons.append(b);
    }
    for (int i = 0; i < 5; ++i) {
        PictureButton* b = makeButton(this, base + QLatin1String(kAudioButtons[i].name), kAudioButtons[i]);
        b->setRuntimeCopy(i > 0);
        // Click does not tell which mouse button was used, so the press before it is noted here
        // and judged in AudioButtons_Click.
        connect(b, &PictureButton::MouseDownEvent, this,
                [this, i](int button, int, float, float) { AudioButtons_MouseDown(i, button); });
        connect(b, &PictureButton::Click, this, [this, i] { AudioButtons_Click(i); });
        m_audioButtons.append(b);
    }

    m_bar1 = new SkinScrollBar(Qt::Horizontal, this);
    m_bar1->setPicture(LoadResourcePicture(base + QStringLiteral("Scroll_BackGround")));
    m_bar1->setThumbPic(LoadResourcePicture(base + QStringLiteral("Scroll_Thumb")));
    m_bar1->setGeometry(139, 85, 116, 14);
    m_bar1->Init();
    // Dragging seeks while paused: the bar counts seconds and the device milliseconds, so bar
    // value 7 seeks to 7000. m_seeking ties moves and the release to a press on the bar; the
    // release then starts playback.
    connect(m_bar1, &SkinScrollBar::MouseDownEvent, this, [this](int, int, float, float) {
        m_seeking = true;
        device().setCommand(QStringLiteral("Pause"));
        device().setTo(qint64(m_bar1->Value()) * 1000);
        device().setCommand(QStringLiteral("Seek"));
    });
    connect(m_bar1, &SkinScrollBar::MouseMoveEvent, this, [this](int, int, float, float) {
        if (!m_seeking) return;
        device().setTo(qint64(m_bar1->Value()) * 1000);
        device().setCommand(QStringLiteral("Seek"));
    });
    connect(m_bar1, &SkinScrollBar::MouseUpEvent, this, [this](int, int, float, float) {
        if (!m_seeking) return;
        m_seeking = false;
        device().setCommand(QStringLiteral("play"));
        showModeButton();
    });
    connect(m_bar1, &SkinScrollBar::Change, this, [this] {
        // setBarMax leaves the enabled state alone, so a bar disabled at length 0 becomes usable
        // again here once its range has grown and its value changes.
        if (m_bar1->Max() > 0) m_bar1->setEnabled(true);
    });
    setRangesFromLength();
    m_bar1->show();

    m_label1 = new QLabel(QStringLiteral("00:00:00:00"), this);
    QFont font(QStringLiteral("LiquidCrystal"));
    font.setStyleHint(QFont::Monospace);
    font.setFamilies({QStringLiteral("LiquidCrystal"), QStringLiteral("DejaVu Sans Mono")});
    font.setPointSizeF(15.75);
    font.setBold(true);
    m_label1->setFont(font);
    m_label1->setStyleSheet(QStringLiteral("color: #404040; background: transparent;"));
    // Below the skin's title band and left of the icons.
    m_label1->move(kClockPlace);
    m_label1->adjustSize();
    m_label1->show();

    setPicture(LoadResourcePicture(base + QStringLiteral("BackGround")));
    FitFormToPicture(this);
    showModeButton();
    // Comes last because the bar may call back from now on, and audioButtonsClick uses the
    // position bar without a null test.
    m_audioBar.setRecordingWindow(this);
}

void FormRec::setRangesFromLength() {
    m_audioBar.setRangeForOpenSound();
    // Whole seconds, rounded down: 4900 ms gives 4, and a sound under one second gives 0 and a
    // disabled bar.
    const int seconds = int(device().Length() / 1000);
    m_bar1->setMin(0);
    m_bar1->setMax(seconds);
    m_bar1->setEnabled(seconds > 0);
}

void FormRec::showModeButton() {
    const int mode = device().Mode();
    int pressed = -1;
    for (const ModeButton& m : kModeButtons)
        if (m.mode == mode) pressed = m.button;
    for (int i = 0; i < m_audioButtons.size(); ++i) m_audioButtons[i]->setValue(i == pressed ? 1 : 0);
}

int FormRec::pressedAudioButton() const {
    for (int i = 0; i < m_audioButtons.size(); ++i)
        if (m_audioButtons[i]->value()) return i;
    return -1;
}

QString FormRec::timeLabel() const {
    return m_label1 ? m_label1->text() : QString();
}

void FormRec::AudioButtons_MouseDown(int, int button) {
    m_pendingMouseButton = button;
}

void FormRec::AudioButtons_Click(int index) {
    // The press is used up before acting, so one left press allows one action; a right press, or a
    // Click without a press, does nothing.
    const bool act = m_pendingMouseButton == kLeftButton;
    m_pendingMouseButton = -1;
    if (act) audioButtonsClick(index);
}

void FormRec::audioButtonsClick(int index) {
    WaveAudioDevice& mci = device();
    switch (index) {
        case Play:
            setRangesFromLength();
            mci.setCommand(QStringLiteral("Play"));
            break;
        case Pause:
            mci.setCommand(QStringLiteral("Pause"));
            break;
        case Stop:
            mci.setCommand(QStringLiteral("Stop"));
            // Comes after Stop, because a recording just ended has changed the length; the device
            // and the bar then go back to the start.
            setRangesFromLength();
            mci.setCommand(QStringLiteral("Prev"));
            setBarValue(0);
            break;
        case Record:
            // Recording always starts at the beginning of the file opened afresh.
            mci.setCommand(QStringLiteral("Close"));
            mci.setFileName(m_file);
            mci.setCommand(QStringLiteral("open"));
            mci.setCommand(QStringLiteral("Record"));
            if (!mci.Error().isEmpty())
                ShowMessage(QStringLiteral("The microphone cannot be used: ") + mci.Error(), kButtonsOk);
            break;
        case Rewind:
            mci.setCommand(QStringLiteral("Prev"));
            setBarValue(0);
            break;
        default:
            break;
    }
    m_pendingMouseButton = -1;
    showModeButton();
}

void FormRec::ButtonMyIcon_Click(int index) {
    // The value is tested as well as the index: when load found no match, icon 0 is current but
    // unmarked, and a click on it must still get through.
    if (index == m_selectedIcon && m_iconButtons[index]->value()) return;
    m_iconButtons[m_selectedIcon]->setValue(0);
    m_iconButtons[index]->setValue(1);
    m_selectedIcon = index;
}

// Returns true when the dialog may close. An empty name or a read-only file is refused before the
// device is asked; otherwise the device's error text right after Save decides, and a file that
// does not exist yet passes on to Save.
bool FormRec::saveRecording() {
    WaveAudioDevice& mci = device();
    QString why;
    if (m_file.isEmpty()) {
        why = QStringLiteral("the record object has no usable file name");
    } else if (QFileInfo::exists(m_file) && !QFileInfo(m_file).isWritable()) {
        why = QStringLiteral("the file is read-only");
    } else {
        mci.setCommand(QStringLiteral("Save"));
        why = mci.Error();
    }
    if (why.isEmpty()) return true;
    logWarning(QStringLiteral("recording not saved to %1: %2").arg(m_file, why));
    ShowMessage(QStringLiteral("Your recording could not be saved (%1). It is kept here: free the file "
                               "or its folder and press Save again, or Cancel to leave it.")
                    .arg(why),
                kButtonsOk);
    showModeButton();
    return false;
}

void FormRec::MyButtons_Click(int index) {
    switch (index) {
        case Save: {
            // A failed save returns before the object is touched and before close, so the dialog
            // stays open with the recording.
            if (!saveRecording()) return;
            // Icon 2 gives "MIc3_Up", "MIc3_Down" and "MIc3_Move"; the mask is the same for all
            // four.
            const QString prefix = QLatin1String(kIconPrefixes[m_selectedIcon]);
            m_object.PicID = prefix + QStringLiteral("Up");
            m_object.PicDown = prefix + QStringLiteral("Down");
            m_object.PicMove = prefix + QStringLiteral("Move");
            m_object.Picmask = QStringLiteral("MIC_TRABSPARENT");
            break;
        }
        case Delete:
            m_object.Lock = -1;
            // The device may hold the file open, and Windows refuses to delete an open file, so it
            // closes first. If the removal fails, the object keeps its delete mark and the failure
            // is logged.
            device().setCommand(QStringLiteral("Close"));
            if (!m_file.isEmpty() && QFile::exists(m_file) && !QFile::remove(m_file))
                logWarning(QStringLiteral("cannot delete the recording %1").arg(m_file));
            break;
        default:
            break;
    }
    close();
}

void FormRec::keyPressEvent(QKeyEvent* event) {
    // Ends like Cancel: no save and no change to the object.
    if (event->key() == Qt::Key_F4) {
        close();
        return;
    }
    SkinnedForm::keyPressEvent(event);
}

void FormRec::closeEvent(QCloseEvent* event) {
    unload();
    SkinnedForm::closeEvent(event);
}

void FormRec::unload() {
    if (m_unloaded) return;
    m_unloaded = true;
    // The bar lets go of the dialog first, so nothing that Stop sets off reaches it while it goes
    // down.
    m_audioBar.setRecordingWindow(nullptr);
    // A recording not saved stays out of the file: the device lets it go.
    if (device().Mode() == WaveAudioDevice::ModeRecord) device().setCommand(QStringLiteral("Stop"));
    ReleaseFormPictures(this);
}

void FormRec::setBarValue(int seconds) {
    if (m_bar1) m_bar1->setValue(seconds);
}

void FormRec::setBarMax(int seconds) {
    if (!m_bar1) return;
    m_bar1->setMax(seconds);
}

void FormRec::setBarEnabled(bool enabled) {
    if (m_bar1) m_bar1->setEnabled(enabled);
}

void FormRec::setTimeLabel(const QString& text) {
    if (!m_label1) return;
    m_label1->setText(text);
    // No layout manages the label, so it must be resized by hand or a longer text would be cut
    // off.
    m_label1->adjustSize();
}

}  // namespace tamsel
