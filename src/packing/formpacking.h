#pragma once
// The packing tool window `w` ("N2"): the author's workbench for a course's
// shipped content, opened modally by the launcher's "Encode Files" in author
// mode. A folder tree and its file list narrowed by a pattern (typed, or set
// by a course filter or program button), the five joins of the packing
// library, the page-object checks and rewrites, the script report and the
// export of archive members. Commands run on the window's thread and keep it
// painted between files; while one runs the others are disabled and Cancel
// stops it (nothing half-written is left behind).
//
// Inversion: the picture-and-sound joins and the export invert for the
// edition chosen by the last program button (7, or 14 for the long-name
// join); the page-file joins follow the window's own "Invert page files" box,
// which filter and program buttons tick and a page-file join clears. The
// readers' gInvertedClips is never touched.
#include <QWidget>
#include <functional>

class QCheckBox;
class QFileSystemModel;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace tamsel {

enum class JoinKind;

struct PackingServices {
    // The Persian meaning of an English word (empty when none): "Change Properties".
    std::function<QString(const QString& word)> meaning;
    // Answers the tool's questions (Yes = true); empty: a message box asks.
    std::function<bool(const QString& question)> confirm;
    // Shows the tool's plain messages; empty: a message box.
    std::function<void(const QString& text)> message;
};

class FormPacking : public QWidget {
    Q_OBJECT
public:
    explicit FormPacking(QWidget* parent = nullptr, PackingServices services = {});
    ~FormPacking() override;

    // The file list's folder (native) and pattern, and the names it lists.
    QString folder() const;
    void setFolder(const QString& nativeFolder);
    QString pattern() const;
    void setPattern(const QString& pattern);
    QStringList listedFiles() const;
    QStringList errorList() const;
    bool invertPageFiles() const;
    int16_t selectedEdition() const { return m_selectedEdition; }

    // The window's commands, as its buttons run them.
    void pressFilter(int index);
    void pressProgram(int index);
    void join(JoinKind kind);
    void exportMembers();
    void calcSoundScripts();
    void longestText();
    void changeProperties();
    void rescalePages();
    void calculateTotalQuestions();
    void calculateWaveTimes();

    // The columns the course filter and program buttons take (3 unless the
    // screen is too low for them).
    int courseColumns() const { return m_courseColumns; }

private:
    static constexpr int kCourseColumns = 3;
    static constexpr int kMostCourseColumns = 6;
    void fitToScreen();
    void arrangeCourseButtons(int columns);
    QWidget* buildFileSide();
    QWidget* buildCommandSide();
    QPushButton* addCommand(QWidget* parent, const QString& caption, const char* name,
                            const std::function<void()>& run);
    void refreshFiles();
    QStringList listedPaths() const;
    bool begin();
    void end();
    bool step(int index, int total, const QString& caption);
    void say(const QString& text);
    bool ask(const QString& question);
    QString exportPath() const;

    PackingServices m_services;
    QFileSystemModel* m_folders = nullptr;
    QTreeView* m_folderTree = nullptr;
    QLineEdit* m_folderEdit = nullptr;
    QLineEdit* m_patternEdit = nullptr;
    QListWidget* m_files = nullptr;
    QRadioButton* m_local = nullptr;
    QRadioButton* m_global = nullptr;
    QLineEdit* m_exportPath = nullptr;
    QCheckBox* m_checkPictures = nullptr;
    QCheckBox* m_check2 = nullptr;
    QCheckBox* m_invertPageFiles = nullptr;
    QLabel* m_selected = nullptr;
    QLabel* m_picture = nullptr;
    QListWidget* m_errors = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_cancel = nullptr;
    QWidget* m_commands = nullptr;
    QGridLayout* m_courseGrid = nullptr;
    QList<QPushButton*> m_courseButtons;  // filters, "Filter For Demo", then programs
    int m_firstProgramButton = 0;
    int m_courseColumns = kCourseColumns;
    bool m_running = false;
    bool m_cancelled = false;
    int16_t m_selectedEdition = 0;
};

}  // namespace tamsel
