#pragma once
// FormSettings ("Settings"): the learner's options window, opened modally by
// the launcher's settings button and the page window's. An ordinary window
// (system colours and controls) with the line-drawn tab strip: "Sound"
// (playback back-end), "Effects" (transitions, black background, page preview
// and its size, the online start page of the pack series), "Backup &
// Restore", and in the editions that have them "Check Answer" and "Speech
// Reco". Every load reads the course options afresh; "Ok" writes every option
// (the pages a strip does not reach included, as loaded) and switches the
// page audio's back-end at once; "Cancel" and the close box write nothing.
// "Help" writes "Settings.htm" into the private temporary folder and opens it
// in the default browser.
//
// The windows of other subsystems (backup, restore, speech training, the
// engine choice) are reached through SettingsServices, which the program
// fills; the defaults say they are not available.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tamsel {

class CourseOptions;
class TabButton;

class SettingsServices {
public:
    virtual ~SettingsServices();
    // The backup and restore windows of a user's folder (modal).
    virtual void showBackup(QWidget* owner);
    virtual void showRestore(QWidget* owner);
    // The speech engine's training: without a recognizer that offers a
    // training window, the engine check runs and "UI Not Supported" is shown.
    virtual void trainProfile(QWidget* owner);
    // The speech-engine choice (its button stays hidden).
    virtual void chooseEngine(QWidget* owner);
};

class FormSettings : public QDialog {
    Q_OBJECT
public:
    // options: the course options the window shows and writes.
    FormSettings(SettingsServices& services, CourseOptions& options, QWidget* parent = nullptr);

    // Reads the options into the controls and lays the pages out.
    void load();

    void TabButton1_TabClick(int tabNumber);
    void CmdOk_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();
    void CmdBackup_Click();
    void Command1_Click();
    void CmdTrainProfile_Click();

    // The page shown (1..5).
    int shownPage() const;
    // The help page's HTML (the hidden "TextHelp1").
    static QString helpPage();
    // Where "Help" wrote the page (native path), empty before.
    QString helpFile() const { return m_helpFile; }

    TabButton* TabButton1() const { return m_tabs; }
    QGroupBox* frame(int tabNumber) const;
    QRadioButton* OptionSoundControl(int index) const { return m_sound[index]; }
    QRadioButton* OptionTransition(int index) const { return m_transition[index]; }
    QRadioButton* OptionBlackback(int index) const { return m_blackBack[index]; }
    QRadioButton* OptionPagePreview(int index) const { return m_pagePreview[index]; }
    QRadioButton* OptionInternetOnStartup(int index) const { return m_internet[index]; }
    QRadioButton* OptionRolePLay(int index) const { return m_rolePlay[index]; }
    QComboBox* ComboPrevPrecent() const { return m_previewSize; }
    QCheckBox* CheckCheckAnswerWritingRule() const { return m_writingRule; }
    QCheckBox* CheckCaseSensitive() const { return m_caseSensitive; }
    QCheckBox* CheckRolePlayAudio() const { return m_rolePlayAudio; }
    QWidget* PictureInternetOnStartup() const { return m_internetBox; }
    QLabel* LabelInternetOnStartup() const { return m_internetLabel; }
    QPushButton* CmdBackup() const { return m_backup; }
    QPushButton* Command1() const { return m_restore; }
    QPushButton* CmdTrainProfile() const { return m_train; }
    QPushButton* CmdAdvance() const { return m_advance; }
    QPushButton* CmdOk() const { return m_ok; }
    QPushButton* CmdCancel() const { return m_cancel; }
    QPushButton* CmdHelp() const { return m_help; }

private:
    void build();
    QWidget* onOffRow(QGroupBox* frame, int y, const QString& caption, QRadioButton* (&pair)[2],
                      QLabel** label = nullptr);
    void levelClicked();

    SettingsServices& m_services;
    CourseOptions& m_options;
    TabButton* m_tabs = nullptr;
    QGroupBox* m_frames[5] = {};
    QRadioButton* m_sound[2] = {};
    QRadioButton* m_transition[2] = {};
    QRadioButton* m_blackBack[2] = {};
    QRadioButton* m_pagePreview[2] = {};
    QRadioButton* m_internet[2] = {};
    QRadioButton* m_rolePlay[3] = {};
    QWidget* m_internetBox = nullptr;
    QLabel* m_internetLabel = nullptr;
    QComboBox* m_previewSize = nullptr;
    QCheckBox* m_writingRule = nullptr;
    QCheckBox* m_caseSensitive = nullptr;
    QCheckBox* m_rolePlayAudio = nullptr;
    QPushButton* m_backup = nullptr;
    QPushButton* m_restore = nullptr;
    QPushButton* m_train = nullptr;
    QPushButton* m_advance = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_help = nullptr;
    QString m_helpFile;
};

// Loads the window and shows it modally; returns once it has closed. The
// application context's modal runner, when set, sees the window instead.
void showSettingsWindow(QWidget* parent, SettingsServices& services, CourseOptions& options);

}  // namespace tamsel
