#pragma once
// The two popups of message objects on a page: the picture of a Message
// (FormShowMsg) and the read-only text of a Message Text (FormShowMsgText).
// Both are small topmost tool windows shown without taking the focus, so the
// page keeps the keyboard; a click on one, or Esc, closes it (the message
// picture tells the learner so): while a popup is open, an Esc that no modal
// window takes closes the popup opened last, wherever the keyboard is. The text popup cannot be changed: keys
// are swallowed, a changed text is put back and a selection is cleared within half a second.
//
// PagePopups owns them and answers whether each is open (the open flags of
// the page window); a closed popup is deleted later, never inside its own
// handler.
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QPlainTextEdit;

namespace tamsel {

class FormShowMsg : public QWidget {
    Q_OBJECT
public:
    explicit FormShowMsg(const QImage& picture);
    QImage picture() const { return m_picture; }

protected:
    void mousePressEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    QImage m_picture;
};

class FormShowMsgText : public QWidget {
    Q_OBJECT
public:
    // edition 22 reads right to left in "B Zar" 16.
    FormShowMsgText(const QString& text, bool persianText);
    QString text() const;
    QPlainTextEdit* textBox() const { return m_textBox; }
    // One tick of the 500 ms timer: any selection goes.
    void Timer1_Timer();

protected:
    void mousePressEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_messageText;  // gMessageText: what the box must show
    QPlainTextEdit* m_textBox = nullptr;
    QTimer m_timer1;
};

class PagePopups : public QObject {
    Q_OBJECT
public:
    explicit PagePopups(QObject* parent = nullptr) : QObject(parent) {}
    ~PagePopups() override;

    // Opens the picture popup (replacing an open one), centred on the screen.
    void showPicture(const QImage& picture);
    void closePicture();
    // A second press on a Message Text closes its popup instead of opening another.
    void toggleText(const QString& text, bool persianText);
    void closeText();

    bool showMsgOpen() const { return !m_picture.isNull(); }   // gShowMsgOpen
    bool showMsgTextOpen() const { return !m_text.isNull(); }  // gShowMsgTextOpen
    FormShowMsg* picturePopup() const { return m_picture; }
    FormShowMsgText* textPopup() const { return m_text; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchEsc();
    void unwatchEsc();

    QPointer<FormShowMsg> m_picture;
    QPointer<FormShowMsgText> m_text;
    bool m_textLast = false;     // the text popup was opened after the picture
    bool m_watchingEsc = false;  // the application filter is installed
};

// The picture of a Message object: the author's file from the content folder,
// or the media-archive member named by the text less its four-character
// extension, extracted to "Temp134~2.tmp" and removed again. A name that
// would leave its folder gives a null picture. unitOnScreen: the unit of the
// page the message is on (the author's pictures of that unit lie with it).
QImage loadMessagePicture(const QString& messageText, bool designMode, const QString& unitOnScreen = {});

}  // namespace tamsel
