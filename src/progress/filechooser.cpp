/*
 * Fills an argument record per request, runs the shared CommonDialogs with it and returns the
 * chosen name, or an empty text when the call reports false.
 */
#include "progress/filechooser.h"

#include "platform/commondialogs.h"

namespace tamsel {

QString DialogFileChooser::saveFileName(QWidget* parent, const QString& filter,
                                        const QString& suggestedName) {
    SaveDialogArgs args;
    // The field carries the suggestion in and the choice out, so it is read back only after
    // success.
    args.fileName = suggestedName;
    args.filter = filter;
    args.filterIndex = 1;
    args.overwritePrompt = true;
    args.owner = parent;
    return m_dialogs.ShowSaveDialog(args) ? args.fileName : QString();
}

QString DialogFileChooser::openFileName(QWidget* parent, const QString& filter) {
    OpenDialogArgs args;
    args.filter = filter;
    args.filterIndex = 1;
    args.fileMustExist = true;
    args.hideReadOnly = true;
    args.owner = parent;
    return m_dialogs.ShowOpenDialog(args) ? args.fileName : QString();
}

}  // namespace tamsel
