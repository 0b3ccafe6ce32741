#pragma once
// In place of the recognizer's own microphone and voice training dialogs
// (the engine here has none): a small dialog that shows the input level of
// the microphone while the learner speaks, and says that training is not
// available. It is also where the learner chooses the microphone: the
// desktop's default input (named) or one of the inputs connected now; the
// choice is kept in the course options and every later recording and
// listening window uses it. Modal over the owner; an input that cannot be
// opened is said in the dialog.
#include <QDialog>
#include <QString>

#include <memory>

class QComboBox;
class QIODevice;
class QLabel;
class QProgressBar;

namespace tamsel {

class LevelInput;

class MicrophoneLevelDialog : public QDialog {
    Q_OBJECT
public:
    // uiType: "MicTraining" or "UserTraining".
    MicrophoneLevelDialog(const QString& uiType, QWidget* parent = nullptr);
    ~MicrophoneLevelDialog() override;

    bool inputOpen() const { return m_device != nullptr; }
    QLabel* statusLabel() const { return m_status; }
    QComboBox* inputChoice() const { return m_inputs; }

private:
    void listInputs();
    void chooseInput(int index);
    void openInput();
    void closeInput();
    void readLevel();

    QComboBox* m_inputs = nullptr;
    std::unique_ptr<LevelInput> m_source;  // stopped as it goes
    QIODevice* m_device = nullptr;
    QProgressBar* m_level = nullptr;
    QLabel* m_status = nullptr;
};

// Shows the dialog modally (the context's modal runner in tests).
void showMicrophoneLevel(QWidget* owner, const QString& uiType);

}  // namespace tamsel
