/*
 * Lets the user set an object's line width and colour and, for types with a fill, the fill colour
 * and solid flag. fillFields loads a BoxDialogModel from the working copy and shows it. Sample
 * clicks and colour picks change only the model and the widgets; ok copies the model back and
 * closes, so Cancel and Exit drop the edits. The solid flag lives in the check box until ok reads
 * it. FormShapeTip reuses this in a taller window with a text line, extending fillFields and ok
 * and calling the base from both.
 */
#include "editing/formboxnew.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include "controls/buttonface.h"
#include "controls/picturebutton.h"
#include "core/skin.h"

namespace tamsel {

namespace {

constexpr int kDesignedWidth = 299;
// The Exit button at 282 is 22 wide: the window holds it whole.
constexpr QSize kDesignedSize(kDesignedWidth + 5, 200);
constexpr int kStripWidth = 274;
constexpr int kStripHeight = 21;
constexpr int kStripTops[4] = {56, 84, 112, 140};
constexpr int kBarWidth = 268;

const QColor kBarNormal(0, 0, 0);
const QColor kBarSelected(0, 255, 0);
const QColor kBarHovered(255, 0, 0);

// MyButtons: the pictures' base, the hover name where it is spelt apart, tooltip, place.
constexpr ButtonFace kButtons[] = {
    {"MainForm_Tools_Text_ForeColoe_Up", "MainForm_Tools_Text_ForeColoe_Down",
     "MainForm_Tools_Text_ForeColoe_Move", 21, 24, nullptr, 124},
    {"MainForm_Tools_Text_BackColor_Up", "MainForm_Tools_Text_BackColor_Down",
     "MainForm_Tools_Text_backColoe_Move", 156, 24, nullptr, 125},
    {"MainForm_Tools_Text_Ok_Up", "MainForm_Tools_Text_Ok_Down", "MainForm_Tools_Text_OK_Move", 63, 165,
     nullptr, 101},
    {"MainForm_Tools_Text_Cancel_Up", "MainForm_Tools_Text_Cancel_Down", "MainForm_Tools_Text_Cancel_Move",
     129, 165, nullptr, 102},
    {"MainForm_Tools_Text_Delete_Up", "MainForm_Tools_Text_Delete_Down", "MainForm_Tools_Text_Delete_Move",
     200, 165, nullptr, 103},
    {"MainForm_Tools_Text_Exit_Up", "MainForm_Tools_Text_Exit_Down", "MainForm_Tools_Text_Exit_Move", 282, 0,
     nullptr, 107},
};
// The names follow the rows of kButtons: the constructor adds the buttons in table order and
// buttonClicked switches on that position, so a new row needs its name at the same place here.
enum { kForeColor, kBackColor, kOk, kCancel, kDelete, kExit };

// A palette's Window colour is painted only by a widget that fills its own background, which is
// why the constructor sets autoFillBackground on the bars.
void setBarColor(QWidget* bar, const QColor& c) {
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, c);
    bar->setPalette(p);
}

}  // namespace

// Exact matches only: 29 gives sample 2, while 12 gives -1 and so leaves no bar green.
int lineSampleOf(int code) {
    for (int i = 0; i < 4; ++i)
        if (BoxDialogModel::kWidthCodes[i] == code) return i;
    return -1;
}

BoxDialogModel BoxDialogModel::open(const PageObject& o, bool designMode) {
    BoxDialogModel m;
    m.lineColor = o.Color;
    m.fillColor = o.BackColor;
    // These two types have a fill; for the others the fill button is disabled and applyOk leaves
    // BackColor alone.
    m.fillEnabled = o.Type == otshape || o.Type == OTshapeTip;
    m.solidVisible = m.fillEnabled && designMode;
    // Kept apart from solidVisible: outside author mode the flag is still loaded, though the user
    // cannot see it.
    m.solid = m.fillEnabled && o.Solid != 0;
    m.selected = lineSampleOf(o.Font.FontSize);
    return m;
}

void BoxDialogModel::applyOk(PageObject& o) const {
    o.Color = lineColor;
    if (fillEnabled) o.BackColor = fillColor;
    // Without a selected sample the old code is not kept: a record opened with 12 leaves with -1
    // unless a sample is picked, and picking sample 1 stores 16.
    o.Font.FontSize = int16_t(selected >= 0 ? kWidthCodes[selected] : -1);
    // Any nonzero Solid opens as set, but goes back as -1. Types without a fill get 0, since their
    // flag opens as false.
    o.Solid = solid ? -1 : 0;
    o.Lock = 0;
}

FormBoxNew::FormBoxNew(PageObject& working, CommonDialogs& choices, bool designMode, QWidget* parent)
    : FormBoxNew(working, choices, designMode, parent, kDesignedSize) {}

// The height is a parameter because the background is set here, before the body of a derived
// constructor runs.
FormBoxNew::FormBoxNew(PageObject& working, CommonDialogs& choices, bool designMode, QWidget* parent,
                       QSize designed)
    : EditorDialog(working, choices, parent), m_designMode(designMode) {
    setObjectName(QStringLiteral("FormBoxNew"));
    setMouseTracking(true);
    setBackground(QStringLiteral("MainForm_Tools_Text_Background1"), designed);
    for (const auto& b : kButtons)
        addButton(QLatin1String(b.up), QLatin1String(b.down), QLatin1String(b.move), b.tipString, b.left,
                  b.top);

    auto sample = [this](const char* name, int left) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(left, 28, 25, 25);
        l->setFrameShape(QFrame::Box);
        l->setAutoFillBackground(true);
        return l;
    };
    m_picture1 = sample("Picture1", 112);
    m_picture2 = sample("Picture2", 248);

    const QImage stripPicture = LoadResourcePicture(QStringLiteral("MainForm_Tools_Text_Line_BackGround"));
    // Integer division: (299 - 274) / 2 gives 12.
    const int stripLeft = (kDesignedWidth - kStripWidth) / 2;
    for (int i = 0; i < 4; ++i) {
        auto* strip = new QLabel(this);
        strip->setObjectName(QStringLiteral("Signs_%1").arg(i));
        strip->setGeometry(stripLeft, kStripTops[i], kStripWidth, kStripHeight);
        if (!stripPicture.isNull()) strip->setPixmap(QPixmap::fromImage(stripPicture));
        // Tracking is set per widget; without it a strip would report moves only while a button is
        // held.
        strip->setMouseTracking(true);
        strip->installEventFilter(this);
        m_strips.append(strip);
        auto* bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("PictureLine_%1").arg(i));
        const int h = i + 2;
        // The bar is i + 2 pixels high and centred in its strip: bar 0 is 2 high at 56 + 19 / 2 =
        // 65, bar 3 is 5 high at 140 + 16 / 2 = 148. The 3 pixels on the left match the 6 by which
        // the strip is wider.
        bar->setGeometry(stripLeft + 3, kStripTops[i] + (kStripHeight - h) / 2, kBarWidth, h);
        bar->setAutoFillBackground(true);
        bar->setMouseTracking(true);
        // The bar is created after its strip, so it lies on top and receives the mouse there
        // itself; both need the filter for the whole strip to respond.
        bar->installEventFilter(this);
        m_bars.append(bar);
    }
    m_check1 = new QCheckBox(this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setGeometry(264, 176, 32, 13);
    m_check1->setToolTip(QStringLiteral("Solid"));
    m_check1->setVisible(m_designMode);
}

void FormBoxNew::showColor(QLabel* label, int32_t color) {
    QPalette p = label->palette();
    p.setColor(QPalette::Window, colorFromWindows(color));
    label->setPalette(p);
}

// The model is loaded first, since all the widgets below are set from it. Everything picked
// earlier is replaced.
void FormBoxNew::fillFields() {
    m_model = BoxDialogModel::open(working(), m_designMode);
    showColor(m_picture1, m_model.lineColor);
    showColor(m_picture2, m_model.fillColor);
    PictureButton* fill = button(kBackColor);
    if (!m_model.fillEnabled) {
        if (fill) {
            fill->setPicture(LoadResourcePicture(QStringLiteral("MainForm_Tools_Text_BackColor_Disable")));
            fill->setEnabled(false);
        }
        m_picture2->setEnabled(false);
        m_check1->hide();
    } else {
        m_check1->setVisible(m_model.solidVisible);
    }
    // Set even when the box is hidden, because ok reads it back regardless: a solid marker edited
    // outside author mode stays solid.
    m_check1->setChecked(m_model.solid);
    paintBars();
}

// The selected sample is tested first, so green wins over red.
void FormBoxNew::paintBars() {
    for (int i = 0; i < m_bars.size(); ++i)
        setBarColor(m_bars[i], i == m_model.selected ? kBarSelected
                               : i == m_hovered      ? kBarHovered
                                                     : kBarNormal);
}

// An index outside 0 to 3 is ignored. The hover mark is dropped with each selection, and a double
// click goes through the virtual ok, so a shape tip's text is saved too.
void FormBoxNew::selectSample(int i, bool doubleClick) {
    if (i < 0 || i >= 4) return;
    m_model.selected = i;
    m_hovered = -1;
    paintBars();
    if (doubleClick) ok();
}

void FormBoxNew::hoverSample(int i) {
    if (i == m_hovered) return;
    // The selected sample is never stored as hovered; -1 stands for none.
    m_hovered = i == m_model.selected ? -1 : i;
    paintBars();
}

// The check box must be read before applyOk, as nothing updates the model's flag when the box is
// clicked.
void FormBoxNew::ok() {
    m_model.solid = m_check1->isChecked();
    m_model.applyOk(working());
    closeDialog();
}

void FormBoxNew::buttonClicked(int index) {
    switch (index) {
        case kForeColor:
            // An empty result means no colour was picked, and the model keeps the one it has.
            if (const auto c = chooseForeColor()) {
                m_model.lineColor = colorToWindows(*c);
                showColor(m_picture1, m_model.lineColor);
            }
            hoverSample(-1);
            break;
        case kBackColor:
            // Checked here as well as by disabling the button, so the handler keeps the rule by
            // itself.
            if (!m_model.fillEnabled) break;
            if (const auto c = chooseBackColor()) {
                m_model.fillColor = colorToWindows(*c);
                showColor(m_picture2, m_model.fillColor);
            }
            hoverSample(-1);
            break;
        case kOk:
            ok();
            break;
        case kDelete:
            deleteObject();
            break;
        case kCancel:
        case kExit:
            closeDialog();
            break;
        default:
            break;
    }
}

// Turns a strip or the bar on it into one sample index. The constructor appends each strip before
// its bar, so m_strips is never shorter than m_bars and the loop may index both. Presses and
// double clicks end here; other events go on.
bool FormBoxNew::eventFilter(QObject* watched, QEvent* event) {
    int i = -1;
    for (int k = 0; k < m_bars.size(); ++k)
        if (watched == m_bars[k] || watched == m_strips[k]) i = k;
    if (i >= 0) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) selectSample(i);
                return true;
            case QEvent::MouseButtonDblClick:
                // Qt delivers a plain press before the double click, so the sample is normally
                // selected already; this call repeats that and confirms the dialog.
                selectSample(i, true);
                return true;
            case QEvent::MouseMove:
                hoverSample(i);
                return false;
            default:
                break;
        }
    }
    return EditorDialog::eventFilter(watched, event);
}

void FormBoxNew::mouseMoveEvent(QMouseEvent* event) {
    hoverSample(-1);
    EditorDialog::mouseMoveEvent(event);
}

// The extra 36 pixels make the designed height 236, which holds the tip box from 202 to 225.
FormShapeTip::FormShapeTip(PageObject& working, CommonDialogs& choices, bool designMode, QWidget* parent)
    : FormBoxNew(working, choices, designMode, parent, kDesignedSize + QSize(0, 36)) {
    setObjectName(QStringLiteral("FormShapeTip"));
    m_textTip = new QLineEdit(this);
    m_textTip->setObjectName(QStringLiteral("TextTip"));
    m_textTip->setGeometry(23, 202, 253, 23);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(9.75);
    m_textTip->setFont(tahoma);
    m_textTip->setLayoutDirection(Qt::RightToLeft);
    m_textTip->setAlignment(Qt::AlignRight);
    m_textTip->setMaxLength(PageObject::kTextSize);
}

void FormShapeTip::fillFields() {
    FormBoxNew::fillFields();
    // A new object starts with an empty box, whatever text the working copy holds.
    m_textTip->setText(isInsertMode() ? QString() : fieldText(working().Text));
}

// The text is stored first because the base version closes the dialog; by then the record must be
// complete.
void FormShapeTip::ok() {
    working().Text = m_textTip->text().left(PageObject::kTextSize);
    FormBoxNew::ok();
}

}  // namespace tamsel
