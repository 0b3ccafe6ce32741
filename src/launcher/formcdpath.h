#pragma once
// The media path dialog ("Media Path"): the learner runs the course from
// copies of its CDs on the hard disk. Stores three program properties of the
// running edition: "RunFromHard" ("True"/"False"), "HardPath1" and
// "HardPath2" (folders in the program's own form, ending with "\", or empty).
// A folder is a CD copy when it holds "autorun.exe", "123.tzh\setup.exe" or
// "123.tzh\wav\STU0L0R000.wav" (letter case ignored).
// Invariant: Ok writes nothing until every shown folder has passed that check,
// so a bad second folder never leaves a new first folder behind.
#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tamsel {

class FormCDPath : public QDialog {
    Q_OBJECT
public:
    // Given the box's text, returns the chosen folder (native or in the
    // program's form), or empty when the learner cancelled.
    using FolderChooser = std::function<QString(const QString& current)>;
    // An empty chooser opens the program's folder chooser modally.
    explicit FormCDPath(FolderChooser chooser = {}, QWidget* parent = nullptr);

    void load();
    void pressOk();
    void pressCancel();
    void pressHelp();
    void chooseFolder(int cd);  // 1 or 2

    // True when the folder (program's form or native) holds one of the markers.
    static bool holdsCdCopy(const QString& folder);

    QCheckBox* runFromHard() const { return m_check; }
    QLineEdit* path(int cd) const { return cd == 2 ? m_path2 : m_path1; }
    QGroupBox* frame() const { return m_frame; }
    QPushButton* cdButton(int cd) const { return cd == 2 ? m_cd2 : m_cd1; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void checkClicked();
    void fillFromProperties();
    bool twoCds() const;
    FolderChooser m_chooser;
    QCheckBox* m_check = nullptr;
    QGroupBox* m_frame = nullptr;
    QPushButton* m_cd1 = nullptr;
    QPushButton* m_cd2 = nullptr;
    QLineEdit* m_path1 = nullptr;
    QLineEdit* m_path2 = nullptr;
};

}  // namespace tamsel
