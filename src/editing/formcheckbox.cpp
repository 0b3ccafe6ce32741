/*
 * Lets the author edit a group of answer check boxes held in a page object. CheckBoxDialogModel
 * sits between the two sides: open turns the object's fields into plain values, fillFields puts
 * these into the widgets, and OK goes back through read and applyOk. Cancel and Exit skip that
 * write, but they share closeWithRule with OK, so a new object without a name is marked through
 * Lock on either way out.
 */
#include "editing/formcheckbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRandomGenerator>

#include "controls/picturebutton.h"
#include "editing/pageeditor.h"
#include "viewer/pageobject.h"
#include "core/editiontraits.h"

namespace tamsel {

namespace {

constexpr QSize kDesignedSize(313, 275);
// A Windows colour keeps red in its lowest byte, then green, then blue, so 0xFFFF is full red and
// full green without blue.
constexpr int kFixedBoxColor = 0xFFFF;  // yellow

// These are the index values buttonClicked receives, counted from 0, so their order matters.
enum { kForeColor, kBackColor, kFont, kOk, kCancel, kDelete, kExit };

}  // namespace

QString CheckBoxDialogModel::freshGroupName() {
    QString name;
    // The upper bound of bounded is exclusive, so 10 gives digits up to 9. Uniqueness rests on
    // chance: about 43 million names are possible, and none is compared with the groups on the
    // page.
    for (int i = 0; i < 8; ++i) name += QChar('0' + QRandomGenerator::global()->bounded(1, 10));
    return name;
}

CheckBoxDialogModel CheckBoxDialogModel::open(const PageObject& o, bool insertMode, int editionId) {
    CheckBoxDialogModel m;
    // A new object is not read at all: apart from the name, the model keeps its defaults of 2
    // questions, size 14 and gap 10.
    if (insertMode) {
        m.group = freshGroupName();
        return m;
    }
    const QString text = fieldText(o.Text);
    const int colon = text.indexOf(QLatin1Char(':'));
    // The split is at the first colon, so "123: a:b" gives the group "123" and the tip "a:b". In
    // other editions a colon is simply part of the group name.
    if (editionTraitsFor(editionId).persianAuthoring && colon >= 0) {
        m.group = text.left(colon).trimmed();
        m.tip = text.mid(colon + 1).trimmed();
    } else {
        m.group = text.trimmed();
    }
    // The group has no fields of its own and borrows others: Picmask holds the number of
    // questions, PicMove the box size, PersonajID the gap, Associate the shape and Point.X the tip
    // switch. applyOk must write the same ones.
    m.total = int(leadingNumber(fieldText(o.Picmask)));
    m.size = int(leadingNumber(fieldText(o.PicMove)));
    m.gap = o.PersonajID;
    m.shape = o.Associate == 1 ? 1 : 0;
    m.showTip = o.Point.X != 0;
    return m;
}

void CheckBoxDialogModel::applyOk(PageObject& o, int editionId) const {
    // The colon is written only together with a tip; without one the group name is stored exactly
    // as typed.
    o.Text = (editionTraitsFor(editionId).persianAuthoring && !tip.trimmed().isEmpty())
                 ? group.trimmed() + QLatin1Char(':') + tip.trimmed()
                 : group;
    o.Picmask = entry(total);
    o.PicMove = entry(size);
    // Only a missing edge is derived: Left 100 with size 14 gives Right 114. An object that
    // already has its edges keeps them when the size changes.
    if (o.Right <= 0) o.Right = o.Left + size;
    if (o.bottom <= 0) o.bottom = o.Top + size;
    o.BackColor = kFixedBoxColor;
    o.PersonajID = int16_t(gap);
    o.Associate = int16_t(shape);
    // True is stored as -1, while open accepts any non-zero value.
    o.Point.X = showTip ? -1 : 0;
    if (fieldText(o.Text).trimmed().isEmpty()) o.Lock = -1;
}

FormCheckBox::FormCheckBox(PageObject& working, CommonDialogs& choices, int editionId, QWidget* parent)
    : EditorDialog(working, choices, parent), m_editionId(editionId) {
    setObjectName(QStringLiteral("FormCheckBox"));
    resize(kDesignedSize);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(207, 223, 200));
    setPalette(pal);
    addTextDialogButtons(true, 240);

    auto label = [this](const char* text, int left, int top) {
        auto* l = new QLabel(QLatin1String(text), this);
        l->move(left, top + 4);
        l->adjustSize();
        return l;
    };
    m_label1 = new QLabel(QStringLiteral("Label1"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(110, 58, 81, 21);
    m_label1->setAutoFillBackground(true);
    m_label1->setAlignment(Qt::AlignCenter);

    label("Group Name:", 14, 87);
    m_group = new QLineEdit(this);
    m_group->setObjectName(QStringLiteral("TextGroupName"));
    m_group->setGeometry(116, 87, 135, 24);
    label("Total Question:", 14, 115);
    m_total = new QComboBox(this);
    m_total->setObjectName(QStringLiteral("ComboTotalQuestion"));
    m_total->setEditable(true);
    m_total->setGeometry(116, 115, 85, 24);
    label("Checkbox Size:", 14, 143);
    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("ComboCheckboxSize"));
    m_size->setEditable(true);
    m_size->setGeometry(116, 143, 85, 24);
    m_sizeSample = new QLabel(this);
    m_sizeSample->setObjectName(QStringLiteral("PictureCheckBoxSize"));
    m_sizeSample->setGeometry(222, 146, 17, 17);
    m_sizeSample->setAutoFillBackground(true);
    QPalette yellow = m_sizeSample->palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 0));
    m_sizeSample->setPalette(yellow);
    // fill puts the number n at index n - 1, so index 13 means 14 pixels. While the list is
    // refilled, clearing it reports -1 and the first new item 0; both are passed over, so the
    // sample does not jump.
    connect(m_size, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index > 0) m_sizeSample->resize(index + 1, index + 1);
    });
    label("Gap:", 14, 171);
    m_gap = new QLineEdit(QStringLiteral("10"), this);
    m_gap->setObjectName(QStringLiteral("TextIndent"));
    m_gap->setGeometry(116, 171, 85, 24);
    m_shape = new QComboBox(this);
    m_shape->setObjectName(QStringLiteral("ComboCheckboxType"));
    m_shape->addItems({QStringLiteral("Rectangle"), QStringLiteral("Circle")});
    m_shape->setGeometry(214, 171, 85, 24);
    label("Tip:", 14, 199);
    m_tip = new QLineEdit(this);
    m_tip->setObjectName(QStringLiteral("TextTip"));
    m_tip->setGeometry(56, 199, 168, 25);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(9.75);
    m_tip->setFont(tahoma);
    m_tip->setLayoutDirection(Qt::RightToLeft);
    m_tip->setAlignment(Qt::AlignRight);
    m_showTip = new QCheckBox(QStringLiteral("Show Tip"), this);
    m_showTip->setObjectName(QStringLiteral("CheckShowTip"));
    m_showTip->setGeometry(230, 202, 80, 20);
    // Subtracting the dialog's own centre puts its middle on the middle of the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void FormCheckBox::paintEvent(QPaintEvent* event) {
    // The base class paints first, so that the strip and the frame lie on top of its drawing.
    EditorDialog::paintEvent(event);
    QPainter p(this);
    p.fillRect(QRect(0, 0, width(), 22), QColor(86, 138, 92));  // the strip under the Exit button
    p.setPen(QColor(62, 104, 70));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height; without the
    // adjustment the right and bottom lines would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FormCheckBox::fillFields() {
    const CheckBoxDialogModel m = CheckBoxDialogModel::open(working(), isInsertMode(), m_editionId);
    auto fill = [](QComboBox* list, int count, int value) {
        list->clear();
        for (int n = 1; n <= count; ++n) list->addItem(CheckBoxDialogModel::entry(n));
        // A stored value outside the list is added at its end: a total of 12 follows " 10" as "
        // 12", so pressing OK does not change it silently.
        if (value < 1 || value > count) list->addItem(CheckBoxDialogModel::entry(value));
        // findText compares the whole text, so the search must use entry too; "2" without its
        // leading blank would not be found.
        list->setCurrentIndex(list->findText(CheckBoxDialogModel::entry(value)));
    };
    fill(m_total, 10, m.total);
    fill(m_size, 50, m.size);
    m_group->setText(m.group);
    m_tip->setText(m.tip);
    m_gap->setText(QString::number(m.gap));
    m_shape->setCurrentIndex(m.shape);
    m_showTip->setChecked(m.showTip);
    QPalette p = m_label1->palette();
    // A new object shows yellow because applyOk will store that colour, whatever is picked for the
    // sample.
    p.setColor(QPalette::Window, colorFromWindows(isInsertMode() ? 0xFFFF : working().BackColor));
    m_label1->setPalette(p);
    m_group->setFocus();
}

CheckBoxDialogModel FormCheckBox::read() const {
    CheckBoxDialogModel m;
    m.group = m_group->text();
    m.tip = m_tip->text();
    // Both lists are editable, so the text counts and not the index, which need not match a typed
    // number.
    m.total = int(leadingNumber(m_total->currentText()));
    m.size = int(leadingNumber(m_size->currentText()));
    m.gap = int(leadingNumber(m_gap->text()));
    m.shape = m_shape->currentIndex() == 1 ? 1 : 0;
    m.showTip = m_showTip->isChecked();
    return m;
}

void FormCheckBox::ok() {
    // The fields are written before closeWithRule, which may still set Lock on the same object.
    read().applyOk(working(), m_editionId);
    closeWithRule();
}

void FormCheckBox::closeWithRule() {
    // Covers Cancel and Exit, where applyOk never ran, and also a new group with a tip but no
    // name, whose stored text ":tip" is not blank.
    if (isInsertMode() && m_group->text().isEmpty()) working().Lock = -1;
    closeDialog();
}

void FormCheckBox::buttonClicked(int index) {
    QPalette p = m_label1->palette();
    switch (index) {
        case kForeColor: {
            const auto c = chooseForeColor();
            // When no colour comes back, the sample turns red instead of keeping its former
            // colour.
            p.setColor(QPalette::WindowText, c ? *c : QColor(255, 0, 0));
            m_label1->setPalette(p);
            break;
        }
        case kBackColor: {
            const auto c = chooseBackColor();
            p.setColor(QPalette::Window, c ? *c : QColor(255, 0, 0));
            m_label1->setPalette(p);
            break;
        }
        case kFont:
            chooseFont();  // the sample's choice only: the box has no font of its own
            break;
        case kOk:
            ok();
            break;
        case kDelete:
            deleteObject();
            break;
        case kCancel:
        case kExit:
            closeWithRule();
            break;
        default:
            break;
    }
}

void FormCheckBox::keyPressEvent(QKeyEvent* event) {
    // Keys the focused box leaves unhandled arrive here; accepting them without calling the base
    // class keeps them from its handling and from the parent.
    event->accept();  // no key closes this dialog, F4 included
}

}  // namespace tamsel
