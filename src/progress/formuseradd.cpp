/*
 * Asks for a name and a password typed twice, and creates the account when OK finds them
 * acceptable. load() applies the edition's skin and wires its buttons by index; button 0 runs
 * createAccount(), which checks the input, stores the account and then adds the name to the
 * owner's list. A failed step shows a message and leaves the dialog open with its input, while
 * success closes it. Without an owner the stored user list is used for the checks and no shown
 * list is updated.
 */
#include "progress/formuseradd.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "controls/picturebutton.h"
#include "core/globals.h"
#include "core/messagebox.h"
#include "progress/formuser.h"
#include "progress/userskins.h"
#include "progress/userstore.h"

namespace tamsel {

namespace {

QLineEdit* makeBox(QWidget* parent, const char* name, const QRect& place, bool password) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    box->setStyleSheet(
        QStringLiteral("background-color: #%1;").arg(kNewSkinBoxColor, 6, 16, QLatin1Char('0')));
    // The name box gets no length limit here; its text is judged by CheckNewUserName() on OK.
    if (password) {
        box->setEchoMode(QLineEdit::Password);
        box->setMaxLength(kPasswordMaxLength);
    }
    return box;
}

void messageText(const QString& text) {
    ShowMessage(text, kButtonsOk, false, 0, QString());
}

}  // namespace

FormUserAdd::FormUserAdd(FormUser* owner, Registry& passwords)
    : SkinnedForm(owner, Qt::Dialog | Qt::FramelessWindowHint), m_owner(owner), m_passwords(passwords) {
    setObjectName(QStringLiteral("FormUserAdd"));
    m_name = makeBox(this, "TextName", kAddName, false);
    m_pass1 = makeBox(this, "TextPass1", kAddPass1, true);
    m_pass2 = makeBox(this, "TextPass2", kAddPass2, true);
}

void FormUserAdd::load() {
    m_buttons = applyUserWindowSkin(this, userAddSkin(startup().gEditionId));
    for (int i = 0; i < m_buttons.size(); ++i)
        connect(m_buttons[i], &PictureButton::Click, this, [this, i] { MyButtons_Click(i); });
    m_name->setFocus();
}

bool FormUserAdd::MyButtons_Click(int index) {
    if (index != 0) {
        close();
        return false;
    }
    const bool created = createAccount();
    if (created) close();
    return created;
}

bool FormUserAdd::createAccount() {
    const QString typed = m_name->text();
    if (typed.trimmed().isEmpty()) {
        messageText(GetMessageText(154));
        return false;
    }
    // Two empty boxes are equal as well and pass this test.
    if (m_pass1->text() != m_pass2->text()) {
        messageText(QStringLiteral("Password and Confirmation must be equal."));
        return false;
    }
    // The same list serves the check and the store, so both judge by the same users. m_owner is a
    // QPointer and reads as null once the users window is gone.
    const QStringList list = m_owner ? m_owner->users() : LoadUserList();
    const UserNameProblem problem = CheckNewUserName(typed, list);
    if (problem == UserNameProblem::Exists) {
        messageText(QStringLiteral("Please choose another Username and try again"));
        return false;
    }
    if (problem != UserNameProblem::None) {
        messageText(UserNameProblemText(problem));
        return false;
    }
    const QString name = typed.trimmed();
    const QString password = m_pass1->text();
    // Stored before appendAccount() is called, so a name joins the users window only when its
    // account exists.
    const QString failure = AddUserAccount(m_passwords, list, name, &password);
    if (!failure.isEmpty()) {
        messageText(failure);
        return false;
    }
    if (m_owner) m_owner->appendAccount(name);
    return true;
}

void FormUserAdd::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    SkinnedForm::keyPressEvent(event);
}

void FormUserAdd::closeEvent(QCloseEvent* event) {
    ReleaseFormPictures(this);
    event->accept();
}

}  // namespace tamsel
