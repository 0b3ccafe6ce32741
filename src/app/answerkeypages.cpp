/*
 * Tells which lesson pages hold exercises by parsing each page's answer key and scanning its
 * records. Construction loads the page picture index that page counts are later answered from. The
 * exercise check needs no index: it builds a file name, locates or extracts that file, and scans
 * its bytes.
 */
#include "app/answerkeypages.h"

#include <QFile>

#include "core/contentpaths.h"
#include "core/globals.h"
#include "core/joinedarchive.h"
#include "platform/winpath.h"
#include "viewer/pageobject.h"

namespace tamsel {

namespace {

constexpr int32_t kTextBox = 18;
constexpr int32_t kCheckBox = 19;

// Pads but never cuts: 7 gives "07", 123 stays "123".
QString twoDigits(int n) {
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

}  // namespace

AnswerKeyPages::AnswerKeyPages() {
    const QString index = ResolveFilePath(startup().gJoinedIndexName, true);
    if (!index.isEmpty())
        m_navigation.setPagePictureIndex(PageNavigation::readPagePictureIndex(winpath::toNative(index)));
}

int AnswerKeyPages::pageCount(const QString& unitCode, const QString& letter) const {
    return m_navigation.GetTotalofPageNumbersByLessonLetter(letter, unitCode);
}

// Unit 5, letter "L", page 9 gives the edition code followed by "U05L09.can".
QString AnswerKeyPages::answerKeyName(int unit, const QString& letter, int page) {
    return edition().gEditionCode + QStringLiteral("U") + twoDigits(unit) + letter + twoDigits(page) +
           QStringLiteral(".can");
}

bool AnswerKeyPages::holdsExercise(const QByteArray& keyFile) {
    // A check box counts by its type alone; a text box needs a PicID that isn't blank after
    // trimming.
    for (const PageObject& o : parsePageObjects(keyFile))
        if (o.Type == kCheckBox || (o.Type == kTextBox && !trimmed(o.PicID).isEmpty())) return true;
    return false;
}

bool AnswerKeyPages::isExercisePage(int unit, const QString& letter, int page) const {
    const QString name = answerKeyName(unit, letter, page);
    // Outside design mode every call names the same temporary file, so the result is read at once,
    // not kept as a path.
    const QString path = edition().gDesignMode
                             ? ResolveFilePath(name, true)
                             : ExtractJoinedCodFile(name, startup().gTempFolder + QStringLiteral("Temp134~5.can"),
                                                    QStringLiteral("index.COX"), QStringLiteral("Joined.COD"));
    // A key that can't be found or opened counts as no exercise, with no error reported.
    if (path.isEmpty()) return false;
    QFile file(winpath::toNative(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    return holdsExercise(file.readAll());
}

}  // namespace tamsel
