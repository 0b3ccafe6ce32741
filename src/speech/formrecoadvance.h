#pragma once
// The recognizer choice dialog of the settings: the installed acoustic
// models (en-us at least, when its package is installed) in a drop-down
// list; Ok stores the chosen model's name in the course option
// "SpeechVersion" and leaves the dialog open; Cancel and the close box close
// it. The recognizers themselves always take the first installed model.
// A plain dialog, not skinned.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tamsel {

class CourseOptions;

class FormRecoAdvance : public QDialog {
    Q_OBJECT
public:
    // options: where the chosen model is kept ("SpeechVersion"); modelRoot:
    // where models are looked for (empty: the system's folder).
    explicit FormRecoAdvance(CourseOptions& options, QWidget* parent = nullptr, const QString& modelRoot = {});

    QComboBox* engines() const { return m_combo; }
    QStringList versions() const { return m_versions; }
    QPushButton* okButton() const { return m_ok; }
    QLabel* noteLabel() const { return m_note; }
    void CmdOk_Click();

    static void showModal(CourseOptions& options, QWidget* parent);

private:
    QComboBox* m_combo = nullptr;
    QPushButton* m_ok = nullptr;
    QLabel* m_note = nullptr;
    QStringList m_versions;
    CourseOptions& m_options;
};

}  // namespace tamsel
