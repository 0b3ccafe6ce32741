/*
 * Gives the object editor dialogs their background, picture buttons and modal run. exec copies the
 * working record into m_shown, fills the fields and waits in waitWhileShown; meanwhile a click on
 * a button made by addButton arrives in buttonClicked with that button's index. The choosers start
 * from m_shown, whereas deleteObject writes to m_working. Both ways of closing emit closed.
 */
#include "editing/editordialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include "controls/modalrun.h"
#include "controls/picturebutton.h"
#include "core/skin.h"
#include "core/stringtable.h"
#include "platform/logger.h"

namespace tamsel {

EditorDialog::EditorDialog(PageObject& working, CommonDialogs& choices, QWidget* parent)
    : SkinnedForm(parent, Qt::Dialog | Qt::FramelessWindowHint), m_working(working), m_choices(choices) {
    setWindowModality(Qt::ApplicationModal);
    // Closing must not destroy the dialog, because exec is still waiting on this object when it
    // happens.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

EditorDialog::~EditorDialog() = default;

void EditorDialog::setBackground(const QString& name, QSize designed) {
    QImage picture = LoadResourcePicture(name);
    if (picture.isNull()) {
        logWarning(QStringLiteral("editor dialog background %1 is missing").arg(name));
        resize(designed);
    } else if (picture.width() < designed.width() || picture.height() < designed.height()) {
        // A picture too small for the dialog's controls: the body in its colours.
        QImage body(designed, QImage::Format_RGB32);
        // The corner pixel's colour fills the whole body first and remains as a border two pixels
        // wide around the gradient.
        body.fill(picture.pixel(0, 0));
        QPainter p(&body);
        QLinearGradient g(0, 0, 0, designed.height());
        // The gradient takes its end colours from five pixels inside the picture, so a picture 40
        // high is sampled at rows 5 and 34. The std::min calls keep the sample inside a picture
        // smaller than that.
        g.setColorAt(
            0, QColor(picture.pixel(std::min(5, picture.width() - 1), std::min(5, picture.height() - 1))));
        g.setColorAt(1, QColor(picture.pixel(std::min(5, picture.width() - 1),
                                             picture.height() - 1 - std::min(5, picture.height() - 1))));
        p.fillRect(QRect(QPoint(2, 2), designed - QSize(4, 4)), g);
        p.end();
        setPicture(body);
        resize(designed);
    } else {
        setPicture(picture);
        resize(picture.size());
    }
    // Needs the final size, so it follows every resize: on a 1024 x 768 screen at the origin, a
    // 400 x 300 dialog moves to (511 - 199, 383 - 149) = (312, 234).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

namespace {

struct TextDialogButton {
    const char *up, *down, *move;
    int tooltip;
    int left, top;  // top -1: the action row
};

constexpr TextDialogButton kStyleButtons[] = {
    {"MainForm_Tools_Text_ForeColoe_Up", "MainForm_Tools_Text_ForeColoe_Down",
     "MainForm_Tools_Text_ForeColoe_Move", 119, 21, 24},
    {"MainForm_Tools_Text_BackColor_Up", "MainForm_Tools_Text_BackColor_Down",
     "MainForm_Tools_Text_backColoe_Move", 120, 106, 24},
    {"MainForm_Tools_Text_Font_Up", "MainForm_Tools_Text_Font_Down", "MainForm_Tools_Text_Font_Move", 118,
     192, 24},
};

constexpr TextDialogButton kActionButtons[] = {
    {"MainForm_Tools_Text_Ok_Up", "MainForm_Tools_Text_Ok_Down", "MainForm_Tools_Text_OK_Move", 101, 63, -1},
    {"MainForm_Tools_Text_Cancel_Up", "MainForm_Tools_Text_Cancel_Down", "MainForm_Tools_Text_Cancel_Move",
     102, 129, -1},
    {"MainForm_Tools_Text_Delete_Up", "MainForm_Tools_Text_Delete_Down", "MainForm_Tools_Text_Delete_Move",
     103, 200, -1},
    {"MainForm_Tools_Text_Exit_Up", "MainForm_Tools_Text_Exit_Down", "MainForm_Tools_Text_Exit_Move", 107,
     282, 0},
};

}  // namespace

// The order of the calls decides the indexes buttonClicked receives. On a dialog with no buttons
// yet, OK, Cancel, Delete and Exit become 3 to 6 with the style buttons and 0 to 3 without them.
// Exit keeps its own top of 0, while the other three take actionTop.
void EditorDialog::addTextDialogButtons(bool withStyle, int actionTop) {
    auto add = [&](const TextDialogButton& b) {
        addButton(QLatin1String(b.up), QLatin1String(b.down), QLatin1String(b.move), b.tooltip, b.left,
                  b.top < 0 ? actionTop : b.top);
    };
    if (withStyle)
        for (const auto& b : kStyleButtons) add(b);
    for (const auto& b : kActionButtons) add(b);
}

PictureButton* EditorDialog::addButton(const QString& up, const QString& down, const QString& move,
                                       int tooltip, int left, int top) {
    // Taken before the append, so it equals the button's position in m_buttons.
    const int index = int(m_buttons.size());
    auto* b = new PictureButton(this);
    b->setObjectName(QStringLiteral("MyButtons_%1").arg(index));
    b->setRuntimeCopy(index > 0);
    const QImage upPicture = LoadResourcePicture(up);
    b->setPicture(upPicture);
    b->setPictureDown(LoadResourcePicture(down));
    b->setPictureMove(LoadResourcePicture(move));
    // Without an up picture the button still gets an area that can be clicked.
    if (upPicture.isNull()) b->resize(30, 30);
    b->setToolTip(LoadResString(tooltip));
    b->move(left, top);
    b->show();
    m_buttons.append(b);
    connect(b, &PictureButton::Click, this, [this, index] { buttonClicked(index); });
    return b;
}

// These buttons stay out of m_buttons and are not connected here, so they do not shift the indexes
// of addButton; placing them and handling their clicks is left to the caller.
PictureButton* EditorDialog::newIconButton(int index, const QString& up, const QString& down,
                                           const QString& move) {
    auto* b = new PictureButton(this);
    b->setObjectName(QStringLiteral("ButtonMyIcon_%1").arg(index));
    b->setRuntimeCopy(index > 0);
    b->setButtonStyle(PictureButton::OptionButton);
    b->setPicture(LoadResourcePicture(up));
    b->setPictureDown(LoadResourcePicture(down));
    b->setPictureMove(LoadResourcePicture(move));
    return b;
}

void EditorDialog::exec() {
    // Copied anew on each run and before fillFields, so a reused dialog starts from the record's
    // present values.
    m_shown = m_working;
    fillFields();
    show();
    raise();
    activateWindow();
    waitWhileShown(this);
}

void EditorDialog::closeDialog() {
    // Hidden first, so that slots connected to closed directly find the dialog already gone from
    // the screen.
    hide();
    emit closed();
}

void EditorDialog::deleteObject() {
    // The object is only marked here, by a Lock of -1 in the working record; nothing is removed.
    m_working.Lock = -1;
    closeDialog();
}

// The choosers only return the choice and store it in neither record, so the caller has to apply
// it.
std::optional<QColor> EditorDialog::chooseForeColor() {
    return m_choices.chooseColor(colorFromWindows(m_shown.Color), this);
}

std::optional<QColor> EditorDialog::chooseBackColor() {
    return m_choices.chooseColor(colorFromWindows(m_shown.BackColor), this);
}

std::optional<QFont> EditorDialog::chooseFont() {
    return m_choices.chooseFont(fontFromObject(m_shown.Font), this);
}

void EditorDialog::keyPressEvent(QKeyEvent* event) {
    // Only a plain F4 closes here; with Alt or another modifier the key goes on to SkinnedForm.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) {
        closeDialog();
        return;
    }
    SkinnedForm::keyPressEvent(event);
}

void EditorDialog::closeEvent(QCloseEvent* event) {
    // closeDialog hides the window without a close event, so closing by that route does not emit
    // the signal a second time here.
    emit closed();
    SkinnedForm::closeEvent(event);
}

}  // namespace tamsel
