#pragma once
// FormUserAdd, the new-account dialog of the new-skin users window: a name,
// a password and its confirmation (at most 25 characters, the login box's
// limit). OK creates the user's folder (with the progress template where the
// edition keeps one), stores a hash of the password and adds the name to the
// users window's list and "Users.inf". The current user stays as it was.
#include <QPointer>
#include <QVector>

#include "core/skinnedform.h"

class QLineEdit;

namespace tamsel {

class FormUser;
class PictureButton;
class Registry;

class FormUserAdd : public SkinnedForm {
    Q_OBJECT
public:
    // passwords: the registry the new user's password goes into.
    FormUserAdd(FormUser* owner, Registry& passwords);
    void load();

    QLineEdit* TextName() const { return m_name; }
    QLineEdit* TextPass1() const { return m_pass1; }
    QLineEdit* TextPass2() const { return m_pass2; }
    const QVector<PictureButton*>& MyButtons() const { return m_buttons; }

    // 0 OK, 1 Cancel, 2 Exit. True when OK created the account.
    bool MyButtons_Click(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool createAccount();

    QPointer<FormUser> m_owner;
    Registry& m_passwords;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_pass1 = nullptr;
    QLineEdit* m_pass2 = nullptr;
    QVector<PictureButton*> m_buttons;
};

}  // namespace tamsel
