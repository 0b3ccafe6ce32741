#pragma once
// FormUser, the users window. Two forms by edition: the classic one (list of
// users, a name box, OK, Delete, Exit and Add user; no passwords) and the
// new-skin one of editions 10 and 22 to 26 (drop-down list, password box,
// Start, New account and Exit). The launcher opens it modally; it sets the
// current user, and with it the folder every learner file goes to.
//
// Skins come from the edition's picture library by name (the tables in the
// source); the window takes its background's size and moves when its
// background is dragged. Users, folders and passwords follow the rules of
// userstore.h: every add and delete rewrites "Users.inf" at once, deleting
// the current user makes "default" current, and a new account never becomes
// current without its password.
#include <QStringList>
#include <QVector>

#include "core/skinnedform.h"

class QComboBox;
class QLineEdit;
class QListWidget;

namespace tamsel {

class PictureButton;
class Registry;

class FormUser : public SkinnedForm {
    Q_OBJECT
public:
    // passwords: the registry the users' passwords are kept in.
    explicit FormUser(Registry& passwords, QWidget* parent = nullptr);
    Registry& passwords() const { return m_passwords; }

    // Form_Load: skin, list, selection of the current user.
    void load();
    bool isNewSkin() const { return m_newSkin; }

    QListWidget* ListUsers() const { return m_list; }
    QComboBox* ComboUser() const { return m_combo; }
    QLineEdit* TextUser() const { return m_text; }
    const QVector<PictureButton*>& MyButtons() const { return m_buttons; }
    // The entries of the shown list ("default" first).
    QStringList users() const;

    // The buttons by index (classic: 0 OK, 1 Delete, 2 Exit, 3 Add user;
    // new skin: 0 Start, 1 New account, 2 Exit).
    void MyButtons_Click(int index);
    void classicOk();
    void classicAddUser();
    void classicDelete();
    void newSkinStart();
    void newSkinChoose(int index);
    // Opens FormUserAdd modally.
    void newAccount();

    // FormUserAdd's step: the new account, stored whole already, joins the list.
    void appendAccount(const QString& name);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applySkin();
    QString selectedUser() const;
    void removeEntry(const QString& name);

    bool m_newSkin = false;
    QListWidget* m_list = nullptr;
    QComboBox* m_combo = nullptr;
    QLineEdit* m_text = nullptr;
    QVector<PictureButton*> m_buttons;
    Registry& m_passwords;
};

// Shows the users window modally over the launcher (or no parent).
void showUsersWindow(QWidget* parent, Registry& passwords);

}  // namespace tamsel
