/*
 * Turns page object records into figures for the progress document and rewrites the records
 * themselves. For the totals, countExerciseQuestions first reduces a group's records to counts per
 * key, and writeExerciseTotals then places those counts under the unit's element.
 * writeSoundDurations reads its page files itself and takes each length from a callback. The
 * record changes (rescaleObject, convertSoundLinks) work in memory, while rewriteObjectFile wraps
 * such a change in reading and replacing the file. The document is changed in memory here, so the
 * caller has to save it, or drop it after a stopped run.
 */
#include "packing/contentchecks.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

#include "platform/xmldocument.h"
#include "progress/progressstore.h"

namespace tamsel {
namespace {

// A field whose trimmed text starts with a NUL counts as blank even when other characters follow
// the NUL.
bool blankOrNul(const QString& field) {
    const QString t = trimmed(field);
    return t.isEmpty() || t.startsWith(QChar(0));
}

}  // namespace

// The text ends in a colon and a blank because the caller appends the file's path to it. Records
// of other types give an empty string.
QString invalidAnswerObject(const PageObject& o) {
    if (o.Type == OTTextbox && (blankOrNul(o.Text) || blankOrNul(o.PicID)))
        return QStringLiteral("invalid text box error: ");
    if (o.Type == OTCheckBox && (blankOrNul(o.Text) || trimmed(o.PicID).isEmpty()))
        return QStringLiteral("invalid Check box error: ");
    return {};
}

QList<ExerciseCount> countExerciseQuestions(const QVector<PageObject>& records) {
    QList<ExerciseCount> counts;
    QStringList groupsSeen;
    // The linear search keeps the keys in order of first appearance. The returned reference holds
    // only until the next append, so the loop below fetches it anew for each record.
    auto countFor = [&](const QString& key) -> ExerciseCount& {
        for (ExerciseCount& c : counts)
            if (c.key == key) return c;
        counts.append({key, 0});
        return counts.last();
    };
    for (const PageObject& o : records) {
        if (o.Type != OTTextbox && o.Type != OTCheckBox) continue;
        ExerciseCount& c = countFor(trimmed(o.PicID));
        if (o.Type == OTTextbox) {
            ++c.count;
        } else {
            const QString group = trimmed(o.Text);
            // Group names are remembered across the keys: boxes named A, A and B under one key
            // count 2, and a later A under another key adds nothing there, though that key still
            // gets its entry.
            if (!groupsSeen.contains(group)) {
                groupsSeen << group;
                ++c.count;
            }
        }
    }
    return counts;
}

QString pageGroupOf(const QString& fileName) {
    return fileName.mid(2, 4).toUpper();
}

void writeExerciseTotals(XmlDocument& doc, const QString& rootTag, const QString& unitCode,
                         const QList<ExerciseCount>& counts, TotalsResult& result,
                         const std::function<bool(const QString& path, int count)>& ask) {
    // Unit "U01" gives "<Unit01>" and "UAA" gives "<UnitAA>", appended to the root tag.
    const QString unitPath = rootTag + QStringLiteral("<Unit") + unitCode.right(2) + QLatin1Char('>');
    for (const ExerciseCount& c : counts) {
        QString key = c.key;
        // "<L2><Exercise2>" becomes "<L2><ExerciseTotal2>"; the lesson tag stays because it does
        // not contain the replaced word.
        const QString totalPath =
            unitPath + QString(key).replace(QStringLiteral("Exercise"), QStringLiteral("ExerciseTotal"));
        QString value = QString::number(c.count);
        if (MSXmlAction(doc.childNodes(), totalPath, value, kXmlWriteTrimmed)) {
            result.total += c.count;
            // With 12 questions the exercise becomes "0,0,12". This happens only once the total
            // element was found, so a missing total leaves its exercise untouched.
            QString reset = QStringLiteral("0,0,") + QString::number(c.count);
            MSXmlAction(doc.childNodes(), unitPath + key, reset, kXmlWriteTrimmed);
            continue;
        }
        result.missing << totalPath;
        // Without a callback the missing path is just collected and the run goes on with the next
        // count.
        if (ask && !ask(totalPath, c.count)) {
            // Totals written before this point stay in the document in memory, so a caller that
            // wants none of them must not save it.
            result.stopped = true;
            return;
        }
    }
}

DurationsResult writeSoundDurations(XmlDocument& doc, const QString& rootTag, const QStringList& nativeFiles,
                                    const std::function<qint64(const QString&)>& lengthOf) {
    DurationsResult result;
    for (const QString& path : nativeFiles) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            result.errorLines << path + QStringLiteral(" cannot be read");
            continue;
        }
        const QString fileName = QFileInfo(path).fileName();
        for (const PageObject& o : parsePageObjects(f.readAll())) {
            if (o.Type != OTSound || !o.Text.toUpper().contains(QLatin1String("WAV"))) continue;
            const QString key = trimmed(o.Text);
            // The unit number is cut from the sound's own name, not the page file's:
            // "1K1U03L05.wav" gives "03".
            const QString unitPath = rootTag + QStringLiteral("<Unit") + key.mid(4, 2) + QLatin1Char('>');
            QString value;
            // Reading the field first shows whether the sound has a record, so one without is
            // reported before its file is opened. The value read is not used.
            if (!MSXmlActionWave(doc, unitPath, key, value, kXmlReadField4)) {
                result.errorLines << fileName + QStringLiteral(" File Not Found:") + o.Text;
                continue;
            }
            // A missing callback counts as a sound that cannot be opened.
            const qint64 length = lengthOf ? lengthOf(key) : -1;
            if (length < 0) {
                result.errorLines << fileName + QStringLiteral(" Sound cannot be opened:") + key;
                continue;
            }
            QString text = SignedNumberText(length);
            if (MSXmlActionWave(doc, unitPath, key, text, kXmlWriteField4)) ++result.written;
        }
    }
    return result;
}

int32_t rescale680To908(int32_t value) {
    // 680 * 1.335 is 907.8, which becomes 908.
    return int32_t(std::nearbyint(double(value) * 1.335));
}

// The four edges are scaled and rounded one by one. Nothing marks the object as scaled, so a
// second call enlarges it again.
void rescaleObject(PageObject& o) {
    o.Left = rescale680To908(o.Left);
    o.Top = rescale680To908(o.Top);
    o.Right = rescale680To908(o.Right);
    o.bottom = rescale680To908(o.bottom);
    // A font size of 12 becomes 16 (16.02); zero and negative sizes are kept as they are.
    if (o.Font.FontSize > 0) o.Font.FontSize = int16_t(rescale680To908(o.Font.FontSize));
}

QString soundLinkWord(const QString& picId) {
    // Asterisks count as blanks, so outer ones vanish and inner ones separate words:
    // "ice*cream1.wav" gives "ICE CREAM". The last four characters are taken to be the extension,
    // and a name of four or fewer leaves an empty word.
    QString word = QString(picId).replace(QLatin1Char('*'), QLatin1Char(' ')).trimmed();
    word = word.left(std::max<qsizetype>(0, word.size() - 4)).toUpper();
    int last = -1;
    for (int i = 0; i < word.size(); ++i)
        if (word[i] >= QLatin1Char('A') && word[i] <= QLatin1Char('Z')) last = i;
    // Everything after the last letter A to Z is cut; a name without such a letter, like "12", is
    // returned whole.
    return last < 0 ? word : word.left(last + 1);
}

int convertSoundLinks(QVector<PageObject>& records, const std::function<QString(const QString&)>& meaning) {
    int changed = 0;
    for (PageObject& o : records) {
        // OTScript in Associate marks a link already converted, which makes a second run over the
        // same file harmless to its texts.
        if (o.Type != OTSoundHyperlink || o.Associate == OTScript) continue;
        // The sound's name has to move to PicID before Text is overwritten with the meaning, since
        // Text is where it comes from.
        o.PicID = trimmed(o.Text).left(PageObject::kPicSize);
        o.PicDown = QStringLiteral("1");
        const QString word = soundLinkWord(o.PicID);
        o.Text = meaning ? meaning(word) : QString();
        o.Associate = OTScript;
        o.Solid = 0;
        o.BackColor = 0;
        ++changed;
    }
    return changed;
}

bool isRewritableObjectFile(const QString& nativePath) {
    const QFileInfo info(nativePath);
    const QString suffix = info.suffix().toLower();
    if (suffix != QLatin1String("con") && suffix != QLatin1String("can")) return false;
    if (info.fileName().startsWith(QLatin1String("zzz"), Qt::CaseInsensitive)) return false;
    // The size must be above zero because an empty file would also pass the remainder test.
    return info.isFile() && info.size() > 0 && info.size() % PageObject::kRecordSize == 0;
}

bool rewriteObjectFile(const QString& nativePath, const std::function<void(QVector<PageObject>&)>& change,
                       QString* error) {
    QFile in(nativePath);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("cannot read ") + nativePath;
        return false;
    }
    const QByteArray bytes = in.readAll();
    // The file is closed before it is replaced, as Windows does not let an open file be renamed
    // over.
    in.close();
    QVector<PageObject> records = parsePageObjects(bytes);
    // The callback must keep the number of records: the tail added below is cut from the old bytes
    // at the new count, so dropping a record would bring old bytes back at the end.
    change(records);
    QByteArray outBytes = serializePageObjects(records);
    // A remainder beyond the last whole record is kept as it was.
    outBytes += bytes.mid(records.size() * PageObject::kRecordSize);
    QSaveFile out(nativePath);
    // After a short write commit() is not reached, and QSaveFile discards its temporary file when
    // it goes out of scope.
    if (!out.open(QIODevice::WriteOnly) || out.write(outBytes) != outBytes.size() || !out.commit()) {
        if (error) *error = QStringLiteral("cannot write ") + nativePath;
        return false;
    }
    return true;
}

}  // namespace tamsel
