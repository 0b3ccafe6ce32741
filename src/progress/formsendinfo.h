#pragma once
// FormSendInfo, "Current User Profile": the learner's first and family name,
// e-mail, telephone and mobile, kept in <Info> of the progress document, and
// the Export button that writes the document as an ".apc" file (every byte
// complemented). The page window opens it in the pack series.
//
// Opening creates the missing profile elements and saves the document, but
// never when the document did not load (a damaged file is not overwritten).
// The telephone boxes take digits and let editing keys through.
#include <QDialog>

#include "progress/profile.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tamsel {

class CommonDialogs;

class FileChooser;

class FormSendInfo : public QDialog {
    Q_OBJECT
public:
    FormSendInfo(FileChooser& chooser, QWidget* parent = nullptr);

    // Form_Load: the document's profile into the boxes.
    void load();
    bool documentLoaded() const { return m_loaded; }

    QLabel* textusername() const { return m_userName; }
    QLineEdit* TextName() const { return m_name; }
    QLineEdit* TextFamily() const { return m_family; }
    QLineEdit* Textemail() const { return m_email; }
    QLineEdit* TextTelephone() const { return m_telephone; }
    QLineEdit* TextMobile() const { return m_mobile; }

    bool CheckInfo();
    bool Saveinformation();
    void CmdSave_Click();
    // True when an export file was written.
    bool CmdExport_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProfileFields boxes() const;
    bool changedSinceLoad() const;

    FileChooser& m_chooser;
    bool m_loaded = false;
    ProfileFields m_remembered;
    QLabel* m_picture = nullptr;
    QLabel* m_userName = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_family = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_telephone = nullptr;
    QLineEdit* m_mobile = nullptr;
};

// Shown modally by the page window's profile command.
void showProfileWindow(QWidget* parent, CommonDialogs& dialogs);

}  // namespace tamsel
