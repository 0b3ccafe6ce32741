/*
 * Lets the user pick one of a grid of product buttons and blends that product's list picture into
 * a panel. load builds the buttons and presses the first; each click goes through pressButton,
 * which moves the pressed state and calls showList. m_panelImage holds the panel's current pixels,
 * and every transition starts from it and changes it in place.
 */
#include "launcher/formproducts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>

#include "controls/picturebutton.h"
#include "controls/transitions.h"
#include "platform/logger.h"

namespace tamsel {

namespace {

// The list picture of each product button; several products share a list.
constexpr int8_t kListOfButton[FormProducts::kProductCount] = {
    1,  1,  4,  2,  1,  19, 10, 7,  8,  18, 18,  // buttons 0-10
    18, 12, 12, 14, 3,  11, 11, 11, 10, 17, 6,   // 11-21
    13, 20, 5,  16, 16, 16, 16, 15, 9,  9,  9,   // 22-32
};

constexpr QRect kPanel(34, 67, 333, 456);
constexpr int kGridLeft = 412, kGridTop = 107, kColumnStep = 37, kRowStep = 56, kColumns = 5;
constexpr int kCloseRight = 800;
constexpr int kSameListEffect = 10;

QString twoDigits(int n) {
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

}  // namespace

FormProducts::FormProducts(QWidget* parent)
    : SkinnedForm(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("FormProducts");
    // The tool window's title bar names it (not the program).
    setWindowTitle(QStringLiteral("Products"));
    resize(823, 615);
    m_panel = new QLabel(this);
    m_panel->setObjectName("PictureShowProduct");
    m_panel->setGeometry(kPanel);
    m_panelImage = QImage(kPanel.size(), QImage::Format_RGB32);
    // The first transition starts from this white picture.
    m_panelImage.fill(Qt::white);
    m_panel->setPixmap(QPixmap::fromImage(m_panelImage));
}

int FormProducts::listOfButton(int index) {
    return index >= 0 && index < kProductCount ? kListOfButton[index] : 0;
}

// To be called once, before any button is pressed: it appends a full set of buttons to m_buttons,
// which pressButton indexes directly.
void FormProducts::load() {
    setPicture(LoadResourcePicture("ProductList_background"));
    for (int i = 0; i <= kCloseButton; ++i) {
        auto* b = new PictureButton(this);
        b->setObjectName(QString("MyButtons%1").arg(i));
        if (i < kProductCount) {
            // Picture names count from 1 while buttons count from 0, so button 0 uses P01 and
            // button 32 uses P33.
            const QString n = twoDigits(i + 1);
            const QImage up = LoadResourcePicture("P" + n + "Up");
            b->setPicture(up);
            b->setPictureDown(LoadResourcePicture("P" + n + "Down"));
            b->setPictureMove(LoadResourcePicture("P" + n + "mOVE"));
            if (!up.isNull()) b->setMaskPicture(up, qRgb(255, 255, 255));
            b->setButtonStyle(PictureButton::OptionButton);
            // Fills the grid row by row. Button 7 falls in column 2 of row 1, at 412 + 74 = 486
            // and 107 + 56 = 163.
            b->move(kGridLeft + kColumnStep * (i % kColumns), kGridTop + kRowStep * (i / kColumns));
        } else {
            b->setPicture(LoadResourcePicture("ProductExitUp"));
            b->setPictureDown(LoadResourcePicture("ProductExitDown"));
            b->setButtonStyle(PictureButton::PushButton);
            // Placed by its right edge, so the width is read only after the pictures are set.
            b->move(kCloseRight - b->width(), 0);
        }
        b->show();
        connect(b, &PictureButton::Click, this, [this, i] { pressButton(i); });
        m_buttons << b;
    }
    m_buttons[0]->setValue(1);
    pressButton(0);
    FitFormToPicture(this, picture());
}

void FormProducts::pressButton(int index) {
    if (index < 0 || index > kCloseButton) return;
    // Pressing the button that is already down skips the release, stays pressed and plays its list
    // again.
    if (index != m_pressed) {
        if (m_pressed >= 0) m_buttons[m_pressed]->setValue(0);
        m_pressed = index;
    }
    if (index == kCloseButton) {
        // Turned on just before closing, so the object is deleted once control is back in the
        // event loop.
        setAttribute(Qt::WA_DeleteOnClose);
        close();
        return;
    }
    m_buttons[index]->setValue(1);
    showList(listOfButton(index));
}

void FormProducts::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        pressButton(kCloseButton);
        return;
    }
    SkinnedForm::keyPressEvent(event);
}

void FormProducts::showList(int list) {
    QImage next = LoadResourcePicture("List" + twoDigits(list));
    if (next.isNull()) {
        logWarning(QString("product list: picture List%1 is missing").arg(twoDigits(list)));
        next = QImage(kPanel.size(), QImage::Format_RGB32);
        next.fill(Qt::white);
    }
    next = next.convertToFormat(QImage::Format_RGB32);
    if (next.size() != kPanel.size()) {
        // The transition copies the panel's size: fit the picture to it.
        QImage sized(kPanel.size(), QImage::Format_RGB32);
        sized.fill(Qt::white);
        // No scaling: a smaller picture leaves white at the right and bottom, a larger one is
        // cropped. The temporary painter ends with this statement, before the image is handed on.
        QPainter(&sized).drawImage(0, 0, next);
        next = sized;
    }
    // The upper bound is exclusive, giving effects 1 to 28. Buttons 0 and 1 share list 1, so going
    // from one to the other uses the fixed effect; a random draw can also give 10.
    const int effect =
        list == m_shownList ? kSameListEffect : int(QRandomGenerator::global()->bounded(1, 29));
    m_lastEffect = effect;
    const bool visible = isVisible();
    BitBltWithEffect(m_panelImage, 0, 0, kPanel.width(), kPanel.height(), next, 0, 0, effect,
                     visible ? m_stepDelay : 0, [this, visible] {
                         // While the window is hidden the steps run without pause or drawing. When
                         // it is visible, repaint draws each step at once instead of waiting for
                         // the event loop.
                         if (!visible) return;
                         m_panel->setPixmap(QPixmap::fromImage(m_panelImage));
                         m_panel->repaint();
                     });
    // Needed for the hidden case, where the callback never touched the label.
    m_panel->setPixmap(QPixmap::fromImage(m_panelImage));
    m_shownList = list;
}

}  // namespace tamsel
