/*
 * Edits a check mark's sign, size, colour and background, with a live sample. fillFields loads a
 * CheckDialogModel from the working copy and sets the widgets from it. The select and colour
 * handlers then change the model and redraw the sample through showSample, while ok writes the
 * model back and closes; leaving by Cancel or Exit writes nothing. The strip buttons arrive
 * through buttonClicked, the size and transparency buttons through their own connections, and the
 * signs, being plain labels, through the event filter.
 */
#include "editing/formcheck.h"

#include <QLabel>
#include <QMouseEvent>

#include "controls/picturebutton.h"
#include "core/skin.h"
#include "core/stringtable.h"
#include "viewer/pageobject.h"

namespace tamsel {

namespace {

constexpr QSize kDesignedSize(410, 340);
constexpr QPoint kSampleSquare(313, 90);
constexpr int kSampleSide = 48;

constexpr struct {
    const char *up, *down, *move;
    int tooltip;
    int left, top;
} kButtons[] = {
    {"MainForm_Tools_Check_ForceColor_UP", "MainForm_Tools_Check_ForceColor_Down",
     "MainForm_Tools_Check_ForceColor_Move", 121, 40, 28},
    {"MainForm_Tools_Check_BackColor_Up", "MainForm_Tools_Check_BackColor_Down",
     "MainForm_Tools_Check_BackColor_Move", 122, 215, 28},
    {"MainForm_Tools_Check_OK_Up", "MainForm_Tools_Check_OK_Down", "MainForm_Tools_Check_OK_Move", 101, 83,
     299},
    {"MainForm_Tools_Check_Cancel_Up", "MainForm_Tools_Check_Cancel_Down", "MainForm_Tools_Check_Cancel_move",
     102, 198, 299},
    {"MainForm_Tools_Check_Delete_Up", "MainForm_Tools_Check_Delete_Down", "MainForm_Tools_Check_Delete_Move",
     103, 303, 301},
    {"MainForm_Tools_Check_Exit_Up", "MainForm_Tools_Check_Exit_Down", "MainForm_Tools_Check_Exit_Move", 107,
     384, 0},
};
// Positions in kButtons, which the constructor adds in table order; buttonClicked and
// setTransparent rely on the two staying in step.
enum { kForeColor, kBackColor, kOk, kCancel, kDelete, kExit };

constexpr struct {
    const char *up, *down, *move;
    int top;
} kSizeButtons[] = {
    {"MainForm_Tools_Check_Small_UP", "MainForm_Tools_Check_Small_Down", "MainForm_Tools_Check_Small_Move",
     156},
    {"MainForm_Tools_Check_Medium_UP", "MainForm_Tools_Check_Medium_Down", "MainForm_Tools_Check_Medium_Move",
     187},
    {"MainForm_Tools_Check_Large_Up", "MainForm_Tools_Check_Large_Down", "MainForm_Tools_Check_Large_Move",
     218},
};

// Two rows of four, indexed like kSigns.
constexpr QPoint kSignPlaces[8] = {{31, 164}, {92, 164}, {153, 164}, {214, 164},
                                   {31, 215}, {91, 215}, {155, 215}, {215, 215}};

// The signs are drawn as Unicode text after signText has converted them, so the font has to hold
// the Unicode symbols rather than the symbol font's own codes.
QFont signFont(int points) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(points);
    return f;
}

// For display only: the record keeps the unconverted character, which open compares and applyOk
// writes.
QString signText(int i) {
    return wingdingsToUnicode(QString(QChar(CheckDialogModel::kSigns[i])));
}

}  // namespace

CheckDialogModel CheckDialogModel::open(const PageObject& o) {
    CheckDialogModel m;
    m.color = o.Color;
    // -1 marks a transparent background, so it cannot serve as a colour. White stands in for it:
    // switching transparency off and pressing OK without picking a colour stores 0xFFFFFF.
    m.transparent = o.BackColor == -1;
    m.backColor = m.transparent ? 0xFFFFFF : o.BackColor;
    // A size that matches none of the three leaves m.size at -1 and no button pressed.
    for (int i = 0; i < 3; ++i)
        if (o.Font.FontSize == kSizes[i]) m.size = i;
    const QString t = fieldText(o.Text);
    // The whole text must equal one sign; empty or longer text leaves no sign selected.
    for (int i = 0; i < 8; ++i)
        if (t == QString(QChar(kSigns[i]))) m.sign = i;
    return m;
}

// Missing choices are handled differently: without a sign the text is emptied, but without a size
// the record keeps its own, so a mark of 20 points stays at 20 until a size button is pressed.
void CheckDialogModel::applyOk(PageObject& o) const {
    o.Text = sign >= 0 ? QString(QChar(kSigns[sign])) : QString();
    if (size >= 0) o.Font.FontSize = kSizes[size];
    o.Color = color;
    o.BackColor = transparent ? -1 : backColor;
}

FormCheck::FormCheck(PageObject& working, CommonDialogs& choices, QWidget* parent)
    : EditorDialog(working, choices, parent) {
    setObjectName(QStringLiteral("FormCheck"));
    setMouseTracking(true);
    setBackground(QStringLiteral("MainForm_Tools_Check_background"), kDesignedSize);
    for (const auto& b : kButtons)
        addButton(QLatin1String(b.up), QLatin1String(b.down), QLatin1String(b.move), b.tooltip, b.left,
                  b.top);
    for (int i = 0; i < 3; ++i) {
        auto* b = new PictureButton(this);
        b->setObjectName(QStringLiteral("MyOptionButtons_%1").arg(i));
        b->setButtonStyle(PictureButton::OptionButton);
        const QImage up = LoadResourcePicture(QLatin1String(kSizeButtons[i].up));
        b->setPicture(up);
        b->setPictureDown(LoadResourcePicture(QLatin1String(kSizeButtons[i].down)));
        b->setPictureMove(LoadResourcePicture(QLatin1String(kSizeButtons[i].move)));
        // Without its picture the button gets a fixed size, so that there is still something to
        // click.
        if (up.isNull()) b->resize(60, 24);
        b->setToolTip(QStringLiteral("Select Size"));
        b->move(289, kSizeButtons[i].top);
        // i is captured by value, so each button keeps its own index after the loop ends.
        connect(b, &PictureButton::Click, this, [this, i] { selectSize(i); });
        m_sizes.append(b);
    }
    m_transparent = new PictureButton(this);
    m_transparent->setObjectName(QStringLiteral("MyCheckButton"));
    m_transparent->setButtonStyle(PictureButton::ToggleButton);
    const QImage up = LoadResourcePicture(QStringLiteral("MainForm_Tools_Check_Transparent_UP"));
    m_transparent->setPicture(up);
    m_transparent->setPictureDown(
        LoadResourcePicture(QStringLiteral("MainForm_Tools_Check_Transparent_Down")));
    if (up.isNull()) m_transparent->resize(120, 24);
    m_transparent->setToolTip(LoadResString(140));
    m_transparent->move(33, 110);
    // The click handler passes on the button's own state; setTransparent does not change that
    // button.
    connect(m_transparent, &PictureButton::Click, this,
            [this] { setTransparent(m_transparent->isButtonDown()); });

    for (int i = 0; i < 8; ++i) {
        auto* l = new QLabel(signText(i), this);
        l->setObjectName(QStringLiteral("Signs_%1").arg(i));
        l->setGeometry(QRect(kSignPlaces[i], QSize(24, 24)));
        l->setAlignment(Qt::AlignCenter);
        l->setFont(signFont(18));
        l->setMouseTracking(true);
        // A QLabel has no click signal, so eventFilter picks up the presses and moves.
        l->installEventFilter(this);
        m_signs.append(l);
    }
    // No position is given here; showSample sizes and places the label whenever it runs.
    m_sample = new QLabel(this);
    m_sample->setObjectName(QStringLiteral("SignsSample"));
    m_sample->setAlignment(Qt::AlignCenter);
}

// The model comes first, because setTransparent and showSample work from it. The toggle button is
// set by hand, since setTransparent updates only the model, the back colour button and the sample.
void FormCheck::fillFields() {
    m_model = CheckDialogModel::open(working());
    m_transparent->setIsButtonDown(m_model.transparent);
    m_transparent->setValue(m_model.transparent ? 1 : 0);
    setTransparent(m_model.transparent);
    for (int i = 0; i < 3; ++i) m_sizes[i]->setValue(i == m_model.size ? 1 : 0);
    // Exactly the chosen sign's label is disabled; selectSign keeps it so by enabling the old one
    // before disabling the new.
    for (int i = 0; i < 8; ++i) m_signs[i]->setEnabled(i != m_model.sign);
    styleSigns();
    showSample();
}

void FormCheck::showSample() {
    // Without a size button the sample uses the record's own size, and 18 if that is not positive:
    // 20 shows at 20, 0 shows at 18.
    const int points = m_model.size >= 0             ? CheckDialogModel::kSizes[m_model.size]
                       : working().Font.FontSize > 0 ? working().Font.FontSize
                                                     : 18;
    m_sample->setFont(signFont(points));
    m_sample->setText(m_model.sign >= 0 ? signText(m_model.sign) : QString());
    QPalette p = m_sample->palette();
    p.setColor(QPalette::WindowText, colorFromWindows(m_model.color));
    p.setColor(QPalette::Window, colorFromWindows(m_model.backColor));
    m_sample->setPalette(p);
    // When transparent, the label does not fill itself, so the dialog's picture shows behind the
    // sign.
    m_sample->setAutoFillBackground(!m_model.transparent);
    // No sign chosen yet: the square stays empty.
    m_sample->setVisible(m_model.sign >= 0);
    // Must follow the font and text, which decide the label's size. It is then centred in the 48
    // pixel square: a label 30 wide goes to 313 + 9 = 322, and one 60 wide to 313 - 6 = 307,
    // sticking out evenly on both sides.
    m_sample->adjustSize();
    m_sample->move(kSampleSquare.x() + (kSampleSide - m_sample->width()) / 2,
                   kSampleSquare.y() + (kSampleSide - m_sample->height()) / 2);
}

void FormCheck::selectSign(int i) {
    // Besides bad indexes this drops a repeated choice of the current sign, so past this point the
    // old and new labels differ.
    if (i < 0 || i >= 8 || i == m_model.sign) return;
    if (m_model.sign >= 0) m_signs[m_model.sign]->setEnabled(true);
    m_signs[i]->setEnabled(false);
    m_model.sign = i;
    m_hovered = -1;
    styleSigns();
    showSample();
}

// The three buttons act as one group only through this method, which releases the former one.
// Choosing the same size again sets its button once more, so it stays pressed.
void FormCheck::selectSize(int i) {
    if (i < 0 || i >= 3) return;
    if (m_model.size >= 0 && m_model.size != i) m_sizes[m_model.size]->setValue(0);
    m_sizes[i]->setValue(1);
    m_model.size = i;
    showSample();
}

// backColor is left alone, so switching transparency on and off again brings back the colour
// picked before.
void FormCheck::setTransparent(bool on) {
    m_model.transparent = on;
    if (PictureButton* back = button(kBackColor)) {
        back->setPicture(LoadResourcePicture(on ? QStringLiteral("MainForm_Tools_Check_BackColor_Disable")
                                                : QStringLiteral("MainForm_Tools_Check_BackColor_UP")));
        back->setEnabled(!on);
    }
    showSample();
}

void FormCheck::ok() {
    m_model.applyOk(working());
    closeDialog();
}

void FormCheck::hoverSign(int i) {
    if (i == m_hovered) return;
    // The chosen sign never counts as hovered; -1 means none.
    m_hovered = i == m_model.sign ? -1 : i;
    styleSigns();
}

// The chosen sign takes no clicks (its label is disabled) but shows as chosen,
// in full colour on a framed square rather than greyed out; the sign under
// the pointer is red.
void FormCheck::styleSigns() {
    for (int i = 0; i < m_signs.size(); ++i) {
        QString style;
        if (i == m_model.sign)
            style = QStringLiteral(
                "QLabel { color: rgb(0, 0, 0); background: rgb(214, 238, 214); border: 1px solid rgb(0, 128, 0); }");
        else if (i == m_hovered)
            style = QStringLiteral("color: rgb(255, 0, 0);");
        // Setting a style sheet makes Qt restyle the widget, so labels whose style is unchanged
        // are skipped. An empty style takes a former mark away.
        if (m_signs[i]->styleSheet() != style) m_signs[i]->setStyleSheet(style);
    }
}

void FormCheck::buttonClicked(int index) {
    switch (index) {
        case kForeColor:
            // The comma keeps showSample inside the if: with no colour picked, neither the model
            // nor the sample changes.
            if (const auto c = chooseForeColor()) m_model.color = colorToWindows(*c), showSample();
            break;
        case kBackColor:
            // While the background is transparent there is no colour to choose, and a pick would
            // not be written by applyOk.
            if (m_model.transparent) break;
            if (const auto c = chooseBackColor()) m_model.backColor = colorToWindows(*c), showSample();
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

// A left press on a sign is consumed here; moves and all other events still go on to the base
// class.
bool FormCheck::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < m_signs.size(); ++i) {
        if (watched != m_signs[i]) continue;
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            selectSign(i);
            return true;
        }
        if (event->type() == QEvent::MouseMove) hoverSign(i);
    }
    return EditorDialog::eventFilter(watched, event);
}

void FormCheck::mouseMoveEvent(QMouseEvent* event) {
    hoverSign(-1);
    EditorDialog::mouseMoveEvent(event);
}

}  // namespace tamsel
