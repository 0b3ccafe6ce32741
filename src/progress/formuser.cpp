/*
 * Runs the users window in its two forms: load() picks the form once, applySkin() lays the widgets
 * out for it, and the later handlers branch on m_newSkin. Both forms share the text box, which
 * takes a new user's name in the classic form and a password in the other. Adding and deleting go
 * to the user store first and touch the shown list only after it reports no failure, so the list
 * follows what was stored. Both ways of choosing a user pass canStudyAs() before SetCurrentUser().
 * load() has to run before the window is shown, as the constructor leaves the widgets without
 * geometry, entries or buttons.
 */
#include "progress/formuser.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include "controls/modalrun.h"
#include "controls/picturebutton.h"
#include "core/contentpaths.h"
#include "core/globals.h"
#include "core/messagebox.h"
#include "core/editiontraits.h"
#include "platform/logger.h"
#include "progress/formuseradd.h"
#include "progress/userskins.h"
#include "progress/userstore.h"

namespace tamsel {

namespace {

// Serves twice: as the placeholder of the classic name box, and as a text classicAddUser()
// refuses, so the prompt itself cannot become a user.
const char* const kNamePrompt = "<Type a User Name and press Enter>";

QFont boxFont(int pointSize, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}

void message(int number) {
    ShowMessage(GetMessageText(int16_t(number)), kButtonsOk, false, 0, QString());
}

void messageText(const QString& text) {
    ShowMessage(text, kButtonsOk, false, 0, QString());
}

// A user listed under a name no user's folder can have (a list written by
// hand) has nowhere to keep their work: told, and not made current.
bool canStudyAs(const QString& user) {
    // The default user passes without the folder test; other names are tested trimmed, so blanks
    // around a name do not refuse it by themselves.
    if (SameUserName(user, QString::fromLatin1(kDefaultUser)) || IsUserFolderName(user.trimmed()))
        return true;
    messageText(QStringLiteral("The user \"%1\" has a name no user's folder can have. "
                               "Add a new user to study under.")
                    .arg(user.trimmed()));
    return false;
}

}  // namespace

FormUser::FormUser(Registry& passwords, QWidget* parent)
    : SkinnedForm(parent, Qt::Dialog | Qt::FramelessWindowHint), m_passwords(passwords) {
    setObjectName(QStringLiteral("FormUser"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListUsers"));
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("ComboUser"));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("TextUser"));
    // Set for both forms, so a name typed in the classic form is held to this length as well.
    m_text->setMaxLength(kPasswordMaxLength);
    m_text->installEventFilter(this);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { classicOk(); });
    // activated() reports a choice made by the user and not a setCurrentIndex(), so load() has to
    // call newSkinChoose() itself.
    connect(m_combo, qOverload<int>(&QComboBox::activated), this, [this](int i) { newSkinChoose(i); });
}

void FormUser::load() {
    m_newSkin = newSkinStyle();
    applySkin();
    const QStringList users = LoadUserList();
    const QString& current = startup().gUserName;
    if (m_newSkin) {
        m_combo->addItems(users);
        // Entry 0 stands when the current user is not in the list; a match in the loop below
        // replaces it.
        m_combo->setCurrentIndex(0);
        for (int i = 0; i < users.size(); ++i)
            if (SameUserName(users[i], current)) m_combo->setCurrentIndex(i);
        newSkinChoose(m_combo->currentIndex());
    } else {
        m_list->addItems(users);
        for (int i = 0; i < users.size(); ++i)
            if (SameUserName(users[i], current)) m_list->setCurrentRow(i);
        m_text->setFocus();
        m_text->selectAll();
    }
}

void FormUser::applySkin() {
    const UserWindowSkin& skin = m_newSkin ? newSkinUserSkin(startup().gEditionId) : classicUserSkin();
    m_buttons = applyUserWindowSkin(this, skin);
    // The captured i is the button's place in the vector, and MyButtons_Click() picks the action
    // by it alone, so the order of a skin's buttons matters.
    for (int i = 0; i < m_buttons.size(); ++i)
        connect(m_buttons[i], &PictureButton::Click, this, [this, i] { MyButtons_Click(i); });
    if (m_newSkin) {
        m_list->hide();
        m_combo->setGeometry(kNewSkinCombo);
        m_text->setGeometry(kNewSkinPassword);
        m_text->setEchoMode(QLineEdit::Password);
        m_text->setFrame(false);
        m_text->setFont(boxFont(16, true));
        m_text->clear();
        // Padded to six hex digits: a colour of 0x00ff80 has to give #00ff80, where an unpadded
        // number would give #ff80.
        const QString box =
            QStringLiteral("background-color: #%1;").arg(kNewSkinBoxColor, 6, 16, QLatin1Char('0'));
        m_text->setStyleSheet(box);
        m_combo->setStyleSheet(box);
    } else {
        m_combo->hide();
        m_list->setGeometry(kClassicList);
        m_text->setGeometry(kClassicNameBox);
        m_text->setPlaceholderText(QString::fromLatin1(kNamePrompt));
        m_text->setFont(boxFont(8, true));
        m_list->setFont(boxFont(9, true));
    }
}

// Reads the names back from the widget of the active form, so entries added or removed since
// load() count. The store functions are given this list.
QStringList FormUser::users() const {
    QStringList list;
    if (m_newSkin) {
        for (int i = 0; i < m_combo->count(); ++i) list << m_combo->itemText(i);
    } else {
        for (int i = 0; i < m_list->count(); ++i) list << m_list->item(i)->text();
    }
    return list;
}

QString FormUser::selectedUser() const {
    if (m_newSkin) return m_combo->currentText();
    const QListWidgetItem* item = m_list->currentItem();
    // A list's current item need not be selected, so both are tested; an empty string means that
    // nobody is chosen.
    return item && item->isSelected() ? item->text() : QString();
}

// Index 1 opens a new account in one form and deletes a user in the other, so the form has to be
// settled before the index is looked at.
void FormUser::MyButtons_Click(int index) {
    if (m_newSkin) {
        switch (index) {
            case 0:
                newSkinStart();
                break;
            case 1:
                newAccount();
                break;
            case 2:
                close();
                break;
            default:
                break;
        }
        return;
    }
    switch (index) {
        case 0:
            classicOk();
            break;
        case 1:
            classicDelete();
            break;
        case 2:
            close();
            break;
        case 3:
            classicAddUser();
            break;
        default:
            break;
    }
}

// Writes the shown list first, even when nobody is selected or the user is then refused. The
// window stays open unless a user was made current. A double click on an entry ends up here too.
void FormUser::classicOk() {
    SaveInformationToFile(users());
    const QString user = selectedUser();
    if (user.isEmpty()) {
        message(151);
        return;
    }
    if (!canStudyAs(user)) return;
    SetCurrentUser(user);
    close();
}

// Stops with a message at the first objection, and a refused name stays in the box to be
// corrected. The name is stored and listed trimmed: " Guest " becomes "Guest".
void FormUser::classicAddUser() {
    const QString typed = m_text->text();
    if (typed.trimmed().compare(QString::fromLatin1(kNamePrompt), Qt::CaseInsensitive) == 0) {
        message(154);
        return;
    }
    const UserNameProblem problem = CheckNewUserName(typed, users());
    if (problem != UserNameProblem::None) {
        messageText(UserNameProblemText(problem));
        return;
    }
    const QString name = typed.trimmed();
    // The classic form has no password to hand over, hence nullptr where FormUserAdd passes one.
    const QString failure = AddUserAccount(m_passwords, users(), name, nullptr);
    if (!failure.isEmpty()) {
        messageText(failure);
        return;
    }
    m_list->addItem(name);
    m_text->clear();
}

// The default user is refused before the confirmation is asked for. RemoveUserAccount() gets the
// list with the user still in it, and the entry goes only when no failure came back.
void FormUser::classicDelete() {
    const QString user = selectedUser();
    if (user.isEmpty()) return;
    if (SameUserName(user, QString::fromLatin1(kDefaultUser))) {
        message(150);
        return;
    }
    if (ShowMessage(GetMessageText(152), kButtonsOkCancel, false, 0, QString()) != kResultOk) return;
    const QString failure = RemoveUserAccount(users(), user);
    if (!failure.isEmpty()) {
        messageText(failure);
        return;
    }
    removeEntry(user);
}

void FormUser::removeEntry(const QString& name) {
    // Starts at 1, so the first entry, the default user's place, is not taken out whatever the
    // name.
    for (int i = 1; i < m_list->count(); ++i) {
        if (m_list->item(i)->text() == name) {
            // takeItem() gives the item up to the caller, so it has to be deleted here.
            delete m_list->takeItem(i);
            break;
        }
    }
    // Later saves must not go to a folder that no longer exists.
    if (SameUserName(name, startup().gUserName)) SetCurrentUser(QString::fromLatin1(kDefaultUser));
}

// Entry 0 needs no password, so its box is emptied and disabled. Other indexes enable the box,
// including the -1 of an empty list.
void FormUser::newSkinChoose(int index) {
    const bool isDefault = index == 0;
    if (isDefault) m_text->clear();
    m_text->setEnabled(!isDefault);
    m_text->setFocus();
}

void FormUser::newSkinStart() {
    const QString user = m_combo->currentText();
    if (user.isEmpty()) {
        message(151);
        return;
    }
    if (!canStudyAs(user)) return;
    // The position and not the name decides who needs a password, in step with newSkinChoose().
    // The default user therefore has to stay first in the list. A wrong password leaves the window
    // open and the current user as it was.
    if (m_combo->currentIndex() != 0 &&
        !CheckUserPassword(m_passwords, startup().gEditionId, user, m_text->text())) {
        messageText(QStringLiteral("invalid password, Try again!"));
        return;
    }
    SetCurrentUser(user);
    course().gUserLoggedIn = true;
    close();
}

// This window is passed as the owner, so a created account comes back through appendAccount().
// load() gives the dialog its skin and buttons and therefore runs before it is shown.
void FormUser::newAccount() {
    auto* add = new FormUserAdd(this, m_passwords);
    add->load();
    runModal(add);
}

void FormUser::appendAccount(const QString& name) {
    if (m_newSkin)
        m_combo->addItem(name);
    else
        m_list->addItem(name);
}

void FormUser::keyPressEvent(QKeyEvent* event) {
    // Esc as well as F4: in the new skin the users list is a drop-down, which
    // takes F4 for itself.
    if ((event->key() == Qt::Key_F4 || event->key() == Qt::Key_Escape) &&
        event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    // Only the bare keys are taken above; combinations such as Alt+F4 go on to the base class.
    SkinnedForm::keyPressEvent(event);
}

// Sees the text box's keys before the box does. Returning true ends the event there, so Enter
// cannot also reach the dialog's own key handling.
bool FormUser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (m_newSkin)
                newSkinStart();
            else
                classicAddUser();
            return true;
        }
        if (key == Qt::Key_F4) {
            close();
            return true;
        }
    }
    return SkinnedForm::eventFilter(watched, event);
}

void FormUser::closeEvent(QCloseEvent* event) {
    ReleaseFormPictures(this);
    event->accept();
}

void showUsersWindow(QWidget* parent, Registry& passwords) {
    auto* form = new FormUser(passwords, parent);
    form->load();
    runModal(form);
}

}  // namespace tamsel
