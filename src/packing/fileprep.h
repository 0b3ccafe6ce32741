#pragma once
// File preparation for a new course, without any window:
//  - page object files from a template: the template's records are decoded,
//    its page name is replaced field by field with each picture's page name,
//    and the records are written as a new page object file (an existing file
//    is never overwritten);
//  - pictures and sounds of numbered unit folders ("3/p5.jpg") copied under
//    page names ("K1U03L05.jpg", sounds with one more leading "1").
#include <QString>
#include <QStringList>

namespace tamsel {

struct PrepResult {
    QStringList written;  // native paths
    QStringList errors;   // files left alone, with the reason
};

// For every picture name but the first (in the given order), the file
// "<page>.Con" in outFolder from the template's records.
PrepResult pageFilesFromTemplate(const QString& nativeTemplate, const QStringList& pictureNames,
                                 const QString& nativeOutFolder);

// The page name a numbered folder's file gets, or "" when its stem is longer
// than two characters: ("K1", 3, "p5.jpg") -> "K1U03L05.jpg", "p5.wav" -> "1K1U03L05.wav".
QString pageNameCopyTarget(const QString& contentCode, int unit, const QString& fileName);
// Copies the pictures and sounds of the subfolders 1 to 80 of `parent` into
// `target` under page names; contentCode is the target folder's last two characters.
PrepResult copyUnderPageNames(const QString& nativeParent, const QString& nativeTarget);

}  // namespace tamsel
