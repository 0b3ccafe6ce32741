#include "launcher/formselectbook.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>

#include "controls/freeplace.h"
#include "controls/picturebutton.h"
#include "core/courseoptions.h"
#include "core/editionconstants.h"
#include "core/globals.h"
#include "core/messagebox.h"
#include "core/options.h"
#include "core/plainmessage.h"
#include "core/skin.h"
#include "launcher/harddiskbutton.h"
#include "launcher/headerfaces.h"
#include "launcher/launcheractions.h"
#include "launcher/launcherwindow.h"
#include "platform/logger.h"
#include "platform/picturelibrary.h"
#include "core/editiontraits.h"
#include "core/productnames.h"

namespace tamsel {

namespace {
// The maker's credit, after the running edition's product name.
const char* const kCreditLine =
    "%1 multimedia course - produced by the Tamsel course player team. Tel. +44 20 7946 0321";
}  // namespace

FormSelectBook::FormSelectBook(LauncherWindows& windows, QWidget* parent)
    : SkinnedForm(parent, Qt::Window | Qt::FramelessWindowHint), m_windows(windows) {
    setObjectName("FormSelectBook");
    setWindowTitle("Select Book");
    resize(804, 518);
    setFocusPolicy(Qt::StrongFocus);

    m_pictureBackground = new QLabel(this);
    m_pictureBackground->setObjectName("PictureBackground");
    m_pictureBackground->setGeometry(158, 120, 401, 203);
    m_pictureBackground->hide();
    m_pictureBackground->installEventFilter(this);

    m_pictureTamsel = new QLabel(this);
    m_pictureTamsel->setObjectName("PictureTamsel");
    m_pictureTamsel->setGeometry(357, 120, 1, 1);
    m_pictureTamsel->hide();

    // Element 0 of the button array exists before the skin runs.
    m_buttons.push_back(newButton(0));
    m_buttons[0]->setGeometry(680, 295, 2, 2);

    m_cmdSettings = new PictureButton(this);
    m_cmdSettings->setObjectName("CmdSettings");
    m_cmdSettings->move(172, 0);
    m_cmdEnglish = new PictureButton(this);
    m_cmdEnglish->setObjectName("cmdEnglish");
    m_cmdEnglish->move(224, 0);
    paintOverTheSkin(m_cmdSettings);
    paintOverTheSkin(m_cmdEnglish);
    drawHeaderFaces();
    connect(m_cmdSettings, &PictureButton::Click, this, [this] { context().windows().showSettings(); });
    connect(m_cmdEnglish, &PictureButton::Click, this, [this] { context().windows().showMediaPath(); });

    m_cmdEncode = new QPushButton("Encode Files", this);
    m_cmdEncode->setObjectName("CmdEncode");
    m_cmdEncode->setGeometry(400, 36, 97, 29);
    connect(m_cmdEncode, &QPushButton::clicked, this, [this] { context().windows().showPackingTools(); });
    m_cmdChooseRunDir = new QPushButton("Run Dir", this);
    m_cmdChooseRunDir->setObjectName("CmdChooseRunDir");
    m_cmdChooseRunDir->setGeometry(400, 80, 97, 27);
    m_cmdChooseRunDir->hide();
    connect(m_cmdChooseRunDir, &QPushButton::clicked, this, [this] { context().windows().showMediaPath(); });

    m_timer1.setInterval(100);
    connect(&m_timer1, &QTimer::timeout, this, &FormSelectBook::timer1Tick);
    m_timerTamsel.setInterval(50);
    connect(&m_timerTamsel, &QTimer::timeout, this, &FormSelectBook::timerTamselTick);
    m_timerInternet.setInterval(1000);
    connect(&m_timerInternet, &QTimer::timeout, this, &FormSelectBook::timerInternetTick);
}

FormSelectBook::~FormSelectBook() = default;

// A button's face covers its whole rectangle, so it may as well be painted
// over the skin: the skin picture is then drawn in one piece instead of
// around a dozen holes (which the raster engine splits among threads it
// starts for the first paint).
void FormSelectBook::paintOverTheSkin(PictureButton* b) {
    b->setAttribute(Qt::WA_OpaquePaintEvent, false);
}

PictureButton* FormSelectBook::newButton(int index) {
    auto* b = new PictureButton(this);
    paintOverTheSkin(b);
    b->setObjectName(QString("ButtonPush_%1").arg(index));
    b->setRuntimeCopy(index > 0);
    QFont f("Arial");
    f.setPointSizeF(8.25);
    b->setFont(f);
    connect(b, &PictureButton::Click, this, [this, index] { pushButton(index); });
    return b;
}

PictureButton* FormSelectBook::button(int index) const {
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

// The hover and pressed faces are made when the pointer first needs them.
void FormSelectBook::drawHeaderFaces() {
    m_cmdSettings->setPicture(settingsButtonFace(HeaderFace::Up));
    m_cmdSettings->setPictureMoveLater([] { return settingsButtonFace(HeaderFace::Move); });
    m_cmdSettings->setPictureDownLater([] { return settingsButtonFace(HeaderFace::Down); });
    m_cmdEnglish->setPicture(hardDiskButtonFace(HeaderFace::Up));
    m_cmdEnglish->setPictureMoveLater([] { return hardDiskButtonFace(HeaderFace::Move); });
    m_cmdEnglish->setPictureDownLater([] { return hardDiskButtonFace(HeaderFace::Down); });
}

void FormSelectBook::load() {
    DebugTrace("Form Select Book , Load :10001");
    DebugTrace("Form Select Book , Load :10002");
    course().gStringBase = 0;
    applySkin();

    applyHardDiskButtonRule();
    m_cmdEncode->setVisible(edition().gDesignMode);

    if (!context().options().blackBackground()) {
        m_blackScreen = false;
        FitFormToPicture(this, picture());
    } else {
        m_blackScreen = true;
        CenterSkinOnScreen(this, m_pictureBackground, m_background);
        m_skinOffset = m_pictureBackground->pos();
    }
    SetEditionCaption(this);
    placeAuthorButtons();
    m_timerInternet.start();
}

// The author's "Encode Files" button stands at its design place unless a
// button of the skin is there: then at the free place nearest to it.
void FormSelectBook::placeAuthorButtons() {
    if (!m_cmdEncode->isVisibleTo(this)) return;
    const QRect area = m_blackScreen ? m_pictureBackground->geometry() : rect();
    QVector<QRect> obstacles;
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != m_cmdEncode && w->isVisibleTo(this) && !w->size().isEmpty() &&
            (qobject_cast<PictureButton*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w)))
            obstacles << w->geometry();
    const QRect free = nearestFreePlace(m_cmdEncode->geometry(), area, obstacles);
    if (free.isNull())
        logWarning("launcher: no free place for " + m_cmdEncode->objectName());
    else
        m_cmdEncode->move(free.topLeft());
}

// Which editions keep the hard-disk button (cmdEnglish) outside author mode.
void FormSelectBook::applyHardDiskButtonRule() {
    const bool author = edition().gDesignMode;
    switch (hardDiskButtonRule(startup().gEditionId)) {
        case HardDiskButton::HiddenInPack200:
            if (editionTraits().hidesHardDiskButton) m_cmdEnglish->hide();
            break;
        case HardDiskButton::HiddenFromRavelinLearners:
            if (editionTraits().packSeries && !author) m_cmdEnglish->hide();
            break;
        case HardDiskButton::AuthorOnly:
            m_cmdEnglish->setVisible(author);
            break;
        case HardDiskButton::Hidden:
            m_cmdEnglish->hide();
            break;
        case HardDiskButton::HiddenFromLearners:
            if (!author) m_cmdEnglish->hide();
            break;
        case HardDiskButton::Kept:
            break;
    }
}

// The running edition's skin with the options as they stand.
LayoutResult FormSelectBook::skinLayout(const LauncherLayout& layout, const CourseOptions& options) {
    const bool blackBackOff = !options.blackBackground();
    return computeLayout(layout, layout.packNumber ? layout.packNumber(edition()) : 0, edition().gDesignMode,
                         blackBackOff, [](const QString& name) { return LoadResourcePicture(name).size(); });
}

void DecodeLauncherSkinAhead(const CourseOptions& options) {
    PictureLibrary* library = ResourceLibrary();
    const LauncherLayout* layout = launcherLayoutFor(edition(), startup().gEditionId);
    if (!library || !layout) return;
    const LayoutResult skin = FormSelectBook::skinLayout(*layout, options);
    QStringList names = {skin.background};
    QVector<ElementState> elements = skin.elements;
    if (skin.hasSettingsSkin) elements << skin.settings;
    // A hidden button's up face is decoded if it is ever shown.
    for (const ElementState& e : elements) names << (e.visible ? e.up : QString()) << e.disable;
    names.removeAll(QString());
    library->decodeAhead(names);
}

void FormSelectBook::applySkin() {
    const LauncherLayout* layout = launcherLayoutFor(edition(), startup().gEditionId);
    if (!layout) {
        logWarning(QString("launcher: edition %1 has no skin").arg(startup().gEditionId));
        return;
    }
    m_layout = skinLayout(*layout, context().options());

    m_background = LoadResourcePicture(m_layout.background);
    if (m_background.isNull()) logWarning("launcher: background " + m_layout.background + " missing");
    if (m_layout.backgroundInBox) {
        m_pictureBackground->setPixmap(QPixmap::fromImage(m_background));
        if (!m_background.isNull()) m_pictureBackground->resize(m_background.size());
        m_pictureBackground->show();
        m_pictureBackground->lower();
    } else {
        setPicture(m_background);
        if (!m_background.isNull()) resize(m_background.size());
    }

    for (const ElementState& e : m_layout.elements) {
        if (e.index >= m_buttons.size()) m_buttons.push_back(newButton(e.index));
        applyElement(m_buttons[e.index], e);
    }
    if (m_layout.hasSettingsSkin) {
        applyElement(m_cmdSettings, m_layout.settings);
    }
    if (layout->encodeLeft >= 0) m_cmdEncode->move(layout->encodeLeft, layout->encodeTop);
    // The logo box of the skins that place it (its picture comes from the window's design).
    if (layout->logo.placed) {
        m_pictureTamsel->move(layout->logo.left, layout->logo.top);
        m_pictureTamsel->adjustSize();
        m_pictureTamsel->setVisible(layout->logo.shown);
        if (layout->logo.animated) m_timer1.start();
    }
}

// The up face in grey: the look of a button the skin gives no disabled
// face (its caption, part of the face, still stands out from it).
QImage FormSelectBook::greyedFace(const QImage& up) {
    if (up.isNull()) return {};
    QImage grey = up.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int g = qGray(line[x]);
            const int washed = 40 + g * 7 / 10;  // grey, the caption still readable
            line[x] = qRgb(washed, washed, washed);
        }
    }
    return grey;
}

void FormSelectBook::applyElement(PictureButton* b, const ElementState& e) {
    // A button the skin hides has its face decoded when it is shown.
    if (!e.up.isEmpty() && e.visible)
        b->setPicture(LoadResourcePicture(e.up));
    else if (!e.up.isEmpty())
        b->setPictureWhenShown([name = e.up] { return LoadResourcePicture(name); });
    // The hover and pressed faces are decoded when the pointer first needs them.
    if (e.move.isEmpty() && e.moveCleared)
        b->setPictureMove(QImage());
    else if (!e.move.isEmpty())
        b->setPictureMoveLater([name = e.move] { return LoadResourcePicture(name); });
    if (!e.down.isEmpty()) b->setPictureDownLater([name = e.down] { return LoadResourcePicture(name); });
    if (!e.disable.isEmpty())
        b->setPictureDisable(LoadResourcePicture(e.disable));
    else if (!e.enabled)
        b->setPictureDisable(greyedFace(b->picture()));  // a book the pack does not open must not look live
    b->move(e.pos);
    b->setToolTip(e.tooltip);
    b->setEnabled(e.enabled);
    b->setVisible(e.visible);
}

void FormSelectBook::pushButton(int index) {
    if (m_unloading) return;
    runLauncherAction(*this, index);
}

void FormSelectBook::unloadLater() {
    if (m_unloading) return;
    m_unloading = true;
    m_timerInternet.stop();
    m_timerTamsel.stop();
    m_timer1.stop();
    hide();
    deleteLater();
}

// --- Activation, keys, mouse ------------------------------------------------------

bool FormSelectBook::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && !m_unloading) {
        const bool result = SkinnedForm::event(e);
        // Let the window finish activating before a question can come up.
        QMetaObject::invokeMethod(this, &FormSelectBook::formActivate, Qt::QueuedConnection);
        return result;
    }
    return SkinnedForm::event(e);
}

void FormSelectBook::formActivate() {
    if (m_unloading) return;
    if (editionTraits().pictureLauncherButtons) {
        for (int i = 0; i <= 26 && i < m_buttons.size(); ++i) {
            if (i == 8 || i == 9) continue;
            const QString stem = QString("%1_button_").arg(i, 2, 10, QChar('0'));
            m_buttons[i]->setPictureMove(LoadResourcePicture(stem + "Move"));
            m_buttons[i]->setPictureDown(LoadResourcePicture(stem + "Down"));
        }
    }
    if (!editionTraits().packSeries) return;
    LauncherSession& s = m_windows.session();
    if (s.tutorialHandled) return;
    s.tutorialHandled = true;
    if (context().options().helpMovieDeclined()) return;
    if (ShowMessage("Do you want to watch the Tutorial Help?", kButtonsOkCancel, false, 0,
                    CourseOptions::kShowHelpMovie) != kResultOk)
        return;
    QCoreApplication::processEvents();
    context().windows().showHelpMovie();
}

void FormSelectBook::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier) {
        event->accept();
        pushButton(9);
        return;
    }
    SkinnedForm::keyPressEvent(event);
}

// The window manager's close (its own Alt+F4 or a close button) is the
// header Exit too: the question decides, the window never just vanishes.
void FormSelectBook::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (m_unloading || QCoreApplication::closingDown()) {
        event->accept();
        return;
    }
    QMetaObject::invokeMethod(
        this, [this] { pushButton(9); }, Qt::QueuedConnection);
}

bool FormSelectBook::creditClick(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return false;
    const auto mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (mods != (Qt::ControlModifier | Qt::AltModifier)) return false;
    ShowPlainMessage(QString::fromLatin1(kCreditLine).arg(editionProductName(startup().gEditionId)));
    return true;
}

void FormSelectBook::mousePressEvent(QMouseEvent* event) {
    if (creditClick(event)) return;
    // The full-screen window cannot be moved: a drag there does nothing.
    if (m_blackScreen) return;
    SkinnedForm::mousePressEvent(event);
}

bool FormSelectBook::eventFilter(QObject* watched, QEvent* event) {
    // A press on the background picture shows the credit box but starts no drag.
    if (watched == m_pictureBackground && event->type() == QEvent::MouseButtonPress) {
        creditClick(static_cast<QMouseEvent*>(event));
        return true;
    }
    return SkinnedForm::eventFilter(watched, event);
}

void FormSelectBook::paintEvent(QPaintEvent* event) {
    SkinnedForm::paintEvent(event);
    if (!m_timerTamsel.isActive() || m_logoStrip.isNull()) return;
    // Pack-series logo: one 71 x 72 frame of the strip, beside the background.
    QPainter p(this);
    const QPoint at = m_pictureBackground->pos() + QPoint(928, 669);
    const int f = (m_windows.session().logoFrame + 11) % 12;
    p.drawImage(at, m_logoStrip, QRect(0, 72 * f, 71, 72));
}

// --- Timers -------------------------------------------------------------------------

void FormSelectBook::timer1Tick() {
    const int n = QRandomGenerator::global()->bounded(1, 4);
    m_pictureTamsel->setPixmap(
        QPixmap::fromImage(LoadResourcePicture(QString("FirstPage_Workbook0%1").arg(n))));
    m_pictureTamsel->adjustSize();
    m_pictureTamsel->show();
}

void FormSelectBook::timerTamselTick() {
    if (m_logoStrip.isNull()) m_logoStrip = LoadResourcePicture("RavelinLogo_Move_Trans");
    int16_t& f = m_windows.session().logoFrame;
    f = int16_t((f + 1) % 12);
    update(QRect(m_pictureBackground->pos() + QPoint(928, 669), QSize(71, 72)));
}

void FormSelectBook::timerInternetTick() {
    if (!editionTraits().packSeries) return;
    m_timerTamsel.start();
    LauncherSession& s = m_windows.session();
    if (s.onlinePageShown) return;
    if (context().options().internetOnStartup()) m_windows.showOnlinePage(this);
    s.onlinePageShown = true;
    m_timerInternet.stop();
}

}  // namespace tamsel
