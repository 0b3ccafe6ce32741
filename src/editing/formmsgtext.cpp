/*
 * Edits the text, flags, check box name and icon of a message text object. MessageTextModel
 * converts between the object's stored form and the form the widgets show; the window fills its
 * widgets from open, and ok gathers them into a new model that is applied to the working copy. The
 * length limit applies to the stored form, so it is measured after line breaks have been
 * converted.
 */
#include "editing/formmsgtext.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

#include "core/plainmessage.h"
#include "viewer/pageobject.h"

namespace tamsel {

namespace {

constexpr QSize kSize(440, 322);
constexpr QPoint kFirstIcon(44, 4);

}  // namespace

QStringList MessageTextModel::iconSets() {
    return {QStringLiteral("Message"),   QStringLiteral("Message1"), QStringLiteral("LanguageInfo"),
            QStringLiteral("Fileinfo"),  QStringLiteral("Message2"), QStringLiteral("Answer1"),
            QStringLiteral("TapeScript")};
}

MessageTextModel MessageTextModel::open(const PageObject& o) {
    MessageTextModel m;
    // The editor works with single line feeds; storedText turns them back into pairs.
    m.text = fieldText(o.Text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m.messageLink = o.Solid != 0;
    m.invisible = o.PersonajID != 0;
    m.checkBoxName = QString(o.Picmask).remove(QChar(0));
    return m;
}

// Pairs are first reduced to single line feeds, since expanding them directly would give CR CR LF.
// "a", CR LF, "b" becomes "a", LF, "b" and then the same 4 characters again.
QString MessageTextModel::storedText() const {
    return QString(text)
        .replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

bool MessageTextModel::apply(PageObject& o) const {
    const QString stored = storedText();
    // Tested before the first assignment, so a refused text leaves the object untouched. 1000
    // characters pass, 1001 do not.
    if (stored.size() > kMaxText) return false;
    o.Text = stored;
    o.Solid = messageLink ? -1 : 0;
    o.PersonajID = invisible ? -1 : 0;
    o.Picmask = checkBoxName;
    return true;
}

FormMsgText::FormMsgText(PageObject& working, CommonDialogs& choices, QWidget* parent)
    : PlainEditorDialog(working, choices, QStringLiteral("Message Link"), parent) {
    setObjectName(QStringLiteral("FormMsgText"));
    resize(kSize);
    auto* iconLabel = new QLabel(QStringLiteral("Icon:"), this);
    iconLabel->setGeometry(8, 12, 34, 18);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("TextBox"));
    m_text->setGeometry(12, 46, 416, 160);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    font.setBold(true);
    m_text->setFont(font);
    m_link = new QCheckBox(QStringLiteral("Message Link"), this);
    m_link->setObjectName(QStringLiteral("CheckMessageLink"));
    m_link->setGeometry(12, 214, 130, 22);
    m_invisible = new QCheckBox(QStringLiteral("Invisible"), this);
    m_invisible->setObjectName(QStringLiteral("CheckVisible"));
    m_invisible->setGeometry(150, 214, 100, 22);
    m_checkBoxLabel = new QLabel(QStringLiteral("Check Box Name:"), this);
    m_checkBoxLabel->setObjectName(QStringLiteral("labelCheckboxname"));
    m_checkBoxLabel->setGeometry(12, 248, 110, 22);
    m_checkBoxName = new QLineEdit(this);
    m_checkBoxName->setObjectName(QStringLiteral("TextCheckboxName"));
    m_checkBoxName->setGeometry(124, 246, 160, 24);
    m_checkBoxName->setMaxLength(PageObject::kPicSize);
    // toggled is sent only on a change and the box starts unticked, so the first hidden state is
    // set here. Ticking it in fillFields then shows both widgets.
    m_checkBoxLabel->hide();
    m_checkBoxName->hide();
    connect(m_invisible, &QCheckBox::toggled, this, [this](bool on) {
        m_checkBoxLabel->setVisible(on);
        m_checkBoxName->setVisible(on);
    });
    placeCommandButtons({kSize.width() - 12 - 3 * 75 - 2 * 8, 286});
}

void FormMsgText::fillFields() {
    const PageObject& o = working();
    buildIconRow(MessageTextModel::iconSets(), isInsertMode() ? QString() : o.PicID, kFirstIcon);
    if (!isInsertMode()) {
        const MessageTextModel m = MessageTextModel::open(o);
        m_text->setPlainText(m.text);
        m_link->setChecked(m.messageLink);
        m_invisible->setChecked(m.invisible);
        m_checkBoxName->setText(m.checkBoxName);
    }
    // Centre minus half the window: on a 1920 x 1080 screen at the origin, (959, 539) - (219, 160)
    // moves it to (740, 379).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    m_text->setFocus();
}

void FormMsgText::ok() {
    MessageTextModel m;
    m.text = m_text->toPlainText();
    m.messageLink = m_link->isChecked();
    m.invisible = m_invisible->isChecked();
    m.checkBoxName = m_checkBoxName->text();
    // The same test as in apply, made first so that the message can be shown and the icon is not
    // written alone. 999 characters including one line break count as 1000 and pass.
    if (m.storedText().size() > MessageTextModel::kMaxText) {
        ShowPlainMessage(QLatin1String(MessageTextModel::kTooLong));
        return;
    }
    m.apply(working());
    m_iconRow.apply(working());
    closeDialog();
}

}  // namespace tamsel
