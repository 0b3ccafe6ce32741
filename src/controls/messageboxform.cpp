/*
 * Builds, shows and answers one message box per request. The presenter makes a form, load() lays
 * it out and exec() shows it and waits. The constructor makes the fixed children; load() gives the
 * window its picture first, because later steps measure from its size, then adds the buttons in an
 * order that fixes their numbers. Those numbers are the answer: a click or Enter reports one
 * through MessageButtonPressed and then closes the form, while Esc only closes it. Closing hides
 * the window, which ends the wait in exec().
 */
#include "controls/messageboxform.h"

#include "core/modality.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/modalrun.h"
#include "controls/picturebutton.h"
#include "core/globals.h"
#include "core/skin.h"
#include "core/stringtable.h"
#include "core/editiontraits.h"

namespace tamsel {

namespace {

// The box's colours when its library has no background: the tick box's green
// and black text.
const QColor kPlainBack(207, 223, 200);

QImage plainBackground(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(kPlainBack);
    QPainter p(&img);
    p.setPen(QColor(60, 80, 60));
    // A rectangle drawn with a one-pixel pen reaches one pixel past its width and height, so it is
    // shrunk by one to keep the right and bottom edges in the image.
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    return img;
}

// The colour a button face takes: the background's own colour where the
// button stands, a little darker, so the face reads as part of the box.
QColor faceColour(const QImage& background, const QRect& place) {
    if (background.isNull()) return kPlainBack.darker(115);
    const QPoint c = place.center();
    // The centre can lie off a small background, so it is clamped to the nearest pixel inside. A
    // 75 x 24 button at 128, 110 has its centre at 165, 121; on a picture 100 high, row 99 is
    // read.
    const QPoint at(qBound(0, c.x(), background.width() - 1), qBound(0, c.y(), background.height() - 1));
    return QColor(background.pixel(at)).darker(115);
}

// A button drawn without its pictures: the caption on a flat face.
QImage plainFace(QSize size, const QString& caption, QColor face, bool pressed) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(pressed ? face.darker(120) : face);
    QPainter p(&img);
    // A light face gets black ink and border, a dark one white. The choice is made from the
    // unpressed colour, so the ink stays the same when the button goes down.
    const QColor ink = face.lightness() > 110 ? Qt::black : Qt::white;
    p.setPen(ink);
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(size.height() > 20 ? 13 : 12);
    f.setBold(true);
    p.setFont(f);
    p.drawText(img.rect().translated(pressed ? 1 : 0, pressed ? 1 : 0), Qt::AlignCenter, caption);
    return img;
}

}  // namespace

FormMessage::FormMessage(QWidget* parent)
    : SkinnedForm(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("FormMessage");
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    setFocusPolicy(Qt::StrongFocus);  // Enter and Esc answer the box
    resize(400, 150);

    m_label = new QLabel(this);
    m_label->setObjectName("Label1");
    m_label->setGeometry(32, 28, 335, 81);
    m_label->setWordWrap(true);
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);  // drags the window
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    m_label->setPalette(pal);

    m_check = new QCheckBox(this);
    m_check->setObjectName("CheckShowNextTime");
    m_check->setGeometry(5, 108, 15, 16);
    m_check->setToolTip(QStringLiteral("Don't show next time"));
    m_check->hide();
    m_checkLabel = new QLabel(QStringLiteral("Don't show next time"), this);
    m_checkLabel->setObjectName("LabelShowNextTime");
    m_checkLabel->setGeometry(23, 110, 110, 21);
    m_checkLabel->setAttribute(Qt::WA_TranslucentBackground);
    QFont small = m_checkLabel->font();
    small.setPointSize(7);  // the caption's 110 pixels end under the OK button
    m_checkLabel->setFont(small);
    m_checkLabel->installEventFilter(this);
    m_checkLabel->hide();

    // Element 0 of the button array, designed 30 x 30.
    auto* first = new PictureButton(this);
    first->setObjectName("MyButtons_0");
    first->resize(30, 30);
    m_buttons.push_back(first);
    // Element 0 is connected here and nowhere else; addButton() only dresses it, so a click on OK
    // reports once.
    connect(first, &PictureButton::Click, this, [this] { buttonClicked(0); });
}

FormMessage::~FormMessage() = default;

// The first call dresses the element made by the constructor and marks it "loaded"; each later
// call appends a new one, numbered by its place in m_buttons. With an empty up name the button
// gets no up picture and keeps its 30 x 30 size.
PictureButton* FormMessage::addButton(const QString& up, const QString& down, const QString& move,
                                      int tooltip, int left, int top) {
    PictureButton* b = nullptr;
    if (m_buttons.size() == 1 && !m_buttons[0]->property("loaded").toBool()) {
        b = m_buttons[0];
        b->setProperty("loaded", true);
    } else {
        const int index = int(m_buttons.size());
        b = new PictureButton(this);
        b->setObjectName(QStringLiteral("MyButtons_%1").arg(index));
        b->resize(30, 30);
        b->setRuntimeCopy(true);
        m_buttons.push_back(b);
        connect(b, &PictureButton::Click, this, [this, index] { buttonClicked(index); });
    }
    const QImage upPicture = up.isEmpty() ? QImage() : LoadResourcePicture(up);
    if (!up.isEmpty() && upPicture.isNull()) {
        // The library lacks the button: it is drawn plainly, so it can still be
        // seen and pressed.
        const bool corner = tooltip == 107;
        const QSize size = corner ? QSize(20, 20) : tooltip == 103 ? QSize(60, 22) : QSize(75, 24);
        const QString caption = corner ? QStringLiteral("X") : LoadResString(tooltip);
        const QColor face = faceColour(picture(), QRect(QPoint(left, top), size));
        b->setPicture(plainFace(size, caption, face, false));
        b->setPictureDown(plainFace(size, caption, face, true));
        b->setProperty("plainFace", true);
    } else {
        if (!up.isEmpty()) b->setPicture(upPicture);
        if (!down.isEmpty()) b->setPictureDown(LoadResourcePicture(down));
        if (!move.isEmpty()) b->setPictureMove(LoadResourcePicture(move));
    }
    b->setToolTip(LoadResString(tooltip));
    b->move(left, top);
    return b;
}

// For one call per form: a second would append another set of buttons with higher numbers, since
// element 0 is already taken.
void FormMessage::load(const MessageRequest& request) {
    const bool secondStyle = newSkinStyle();
    // Load handler.
    setPicture(LoadResourcePicture(QStringLiteral("MessageBox_Background")));
    if (picture().isNull()) setPicture(plainBackground(size()));  // the design size
    resize(picture().size());
    addButton("Messagebox_Ok_Up", "Messagebox_Ok_Down", {}, 101, 128, 110);
    const int16_t set = request.buttons;
    const bool hasCancel =
        set == kButtonsOkCancel || set == kButtonsInsertCd || set == kButtonsOkCancelDelete;
    if (hasCancel) addButton("Messagebox_Cancel_Up", "Messagebox_Cancel_Down", {}, 102, 227, 110);
    // Delete takes number 2 when the set has it, which moves the close button from 2 to 3.
    // hasCancel includes this set, so Cancel is already number 1.
    if (set == kButtonsOkCancelDelete)
        addButton("MainForm_Tools_Text_Delete_Up", "MainForm_Tools_Text_Delete_Down",
                  "MainForm_Tools_Text_Delete_Move", 103, 200, 77);
    PictureButton* unseenClose = nullptr;
    if (hasCancel) {
        if (secondStyle) {
            // This skin has no close button: the element exists, so the
            // buttons keep their numbers, but it is never shown or pressed.
            unseenClose = addButton({}, {}, {}, 107, 0, 0);
        } else {
            PictureButton* close = addButton("MainForm_Tools_Text_Exit_Up", "MainForm_Tools_Text_Exit_Down",
                                             "MainForm_Tools_Text_Exit_Move", 107, 0, 0);
            // The button has the size of its face only now, after setPicture(). In a window 400
            // wide, a face 20 wide goes to x = 380.
            close->move(width() - close->width(), 0);
        }
    }
    for (PictureButton* b : m_buttons) b->setVisible(b != unseenClose);
    if (set == kButtonsOk) m_buttons[0]->move((width() - m_buttons[0]->width()) / 2, m_buttons[0]->y());
    QPalette checkPal = m_check->palette();
    checkPal.setColor(QPalette::Window, QColor(207, 223, 200));
    checkPal.setColor(QPalette::Base, QColor(207, 223, 200));
    m_check->setPalette(checkPal);
    m_check->setAutoFillBackground(true);
    if (secondStyle) {
        m_label->setGeometry(85, 45, 282, 81);
        m_buttons[0]->move(131, 100);
        if (m_buttons.size() > 1) m_buttons[1]->move(274, 100);
    }
    FitFormToPicture(this);

    // ShowMessage's own steps: the text and its font, the tick box.
    QFont font(request.fontFamily, request.fontPointSize);
    font.setBold(request.fontBold);
    m_label->setFont(font);
    m_label->setText(request.text);
    // Plain text, so that markup characters in a message show as typed instead of being read as
    // rich text.
    m_label->setTextFormat(Qt::PlainText);
    if (request.rightToLeft) {
        m_label->setLayoutDirection(Qt::RightToLeft);
        m_label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    } else {
        m_label->setLayoutDirection(Qt::LeftToRight);
        m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // Without an option name the tick box stays hidden, and buttonClicked() then reports it as
    // unticked.
    if (!request.optionName.isEmpty()) {
        m_check->show();
        m_checkLabel->show();
        m_check->setProperty("Tag", request.optionName);
    }
}

void FormMessage::buttonClicked(int index) {
    // Read before close(), which hides the form: a tick box in a hidden window is not visible, and
    // its tick would be lost.
    const bool ticked = m_check->isVisible() && m_check->isChecked();
    MessageButtonPressed(index, ticked, m_check->property("Tag").toString());
    close();
}

void FormMessage::keyPressEvent(QKeyEvent* event) {
    // Whatever the skin draws, Enter is OK and Esc closes the box with its
    // close code: no box can hold the learner.
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            buttonClicked(0);
            return;
        case Qt::Key_Escape:
            close();
            return;
        default:
            SkinnedForm::keyPressEvent(event);
    }
}

bool FormMessage::eventFilter(QObject* watched, QEvent* event) {
    // A QLabel has no click signal, so the filter lets the caption work the tick box. The event
    // still goes on to the base class.
    if (watched == m_checkLabel && event->type() == QEvent::MouseButtonRelease) m_check->toggle();
    return SkinnedForm::eventFilter(watched, event);
}

void FormMessage::closeEvent(QCloseEvent* event) {
    // Tells exec() that the box was closed before its wait began. It is never cleared, so a form
    // serves one showing.
    m_closed = true;
    ReleaseFormPictures(this);
    event->accept();
}

void FormMessage::exec() {
    show();
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
    QPointer<FormMessage> guard(this);
    appContext().modality().messageBoxShown(this);
    // The call above may have closed or even destroyed the form. guard is tested first because
    // m_closed can't be read once the form is gone.
    if (!guard || m_closed) return;
    waitWhileShown(this);
}

namespace {

class SkinnedMessagePresenter : public MessagePresenter {
public:
    void present(const MessageRequest& request) override {
        // The form is a local, destroyed on return, so it must not be given WA_DeleteOnClose as
        // runModal() gives its windows: Qt would delete an object on the stack.
        FormMessage form;
        form.load(request);
        form.exec();
    }
    bool showsWindow() const override { return true; }
};

}  // namespace

void installSkinnedMessageBox(AppContext& context) {
    context.setMessagePresenter(std::make_unique<SkinnedMessagePresenter>());
}

}  // namespace tamsel
