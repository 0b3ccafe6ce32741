#pragma once
// The file dialogs of the progress windows, behind a small interface so the
// windows can be driven without a screen. Filters are given the program's
// way ("All (*.apc)| *.apc").
#include <QString>

class QWidget;

namespace tamsel {

class CommonDialogs;

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // An empty text when the learner cancels. The save dialog asks before
    // replacing an existing file.
    virtual QString saveFileName(QWidget* parent, const QString& filter, const QString& suggestedName) = 0;
    virtual QString openFileName(QWidget* parent, const QString& filter) = 0;
};

// The platform's own file dialogs, through the program's common dialogs.
class DialogFileChooser : public FileChooser {
public:
    explicit DialogFileChooser(CommonDialogs& dialogs) : m_dialogs(dialogs) {}
    QString saveFileName(QWidget* parent, const QString& filter, const QString& suggestedName) override;
    QString openFileName(QWidget* parent, const QString& filter) override;

private:
    CommonDialogs& m_dialogs;
};

}  // namespace tamsel
