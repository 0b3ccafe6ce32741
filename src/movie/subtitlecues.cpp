/*
 * Turns cue files into cue lists and back. ReadCueFile() picks the source by role, a plain file on
 * disk for an author or an archive member for a learner, then passes the bytes through
 * CueFileLines() for cleaning and decoding and ParseCueLines() for splitting into fields. Times
 * are whole milliseconds, and searching and writing start at element 1, since element 0 is no cue.
 * SaveCueFile() writes the same slash-separated form that the parser reads.
 */
#include "movie/subtitlecues.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cmath>

#include "core/contentpaths.h"
#include "core/globals.h"
#include "core/joinedarchive.h"
#include "core/joinedarchivewriter.h"
#include "movie/movieeditions.h"
#include "platform/atomicsave.h"
#include "platform/codec1256.h"
#include "platform/logger.h"
#include "platform/winpath.h"

namespace tamsel {

namespace {

// A cue file is one movie's subtitles: far below this; a larger member is
// not a cue file.
constexpr int64_t kMaxCueFileBytes = 4 * 1024 * 1024;

// Reads as much of a number as the field begins with. Spaces and tabs are dropped wherever they
// stand, so "1 250x" gives 1250; a second point ends the number, so "-3.5.7" gives -3.5; a field
// with no digit before the first other character gives 0.
double leadingNumber(const QString& field) {
    QString s;
    s.reserve(field.size());
    for (QChar c : field)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t')) s.append(c);
    int i = 0;
    QString number;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) number.append(s[i++]);
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        // QChar::isDigit() also accepts digits of other scripts, so the range test keeps ASCII
        // ones only.
        if (c.isDigit() && c.unicode() < 128) {
            number.append(c);
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            number.append(c);
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0;
    return number.toDouble();
}

// Ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. The value is clamped before the
// cast, because converting an out-of-range double to an integer is undefined.
int32_t roundHalfEven(double v) {
    const double r = std::nearbyint(v);  // the default rounding mode is to nearest, ties to even
    if (r > INT32_MAX) return INT32_MAX;
    if (r < INT32_MIN) return INT32_MIN;
    return int32_t(r);
}

// Leaves a space where a minus sign would stand: 1500 becomes " 1500" and -20 stays "-20".
// leadingNumber() drops that space when the file is read back.
QString signedNumberText(int32_t v) {
    return v < 0 ? QString::number(v) : QLatin1Char(' ') + QString::number(v);
}

QString nativeOf(const QString& resolved) {
    return resolved.isEmpty() ? QString() : winpath::toNative(resolved);
}

}  // namespace

// Never fails: "12.5s" is read as 12.5 and rounds to 12, and text without a number gives 0.
int32_t CueNumber(const QString& field) {
    return roundHalfEven(leadingNumber(field));
}

// The strict counterpart of CueNumber(): "12ab", an empty text or an infinity returns false and
// leaves *out untouched, so the caller keeps its old value.
bool CueWholeNumber(const QString& text, int32_t* out) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    *out = roundHalfEven(v);
    return true;
}

CueFileContent ParseCueLines(const QStringList& lines, bool authorMode) {
    CueFileContent content;
    for (const QString& line : lines) {
        if (line.contains(QLatin1String("MovieTitle"), Qt::CaseInsensitive) &&
            line.contains(QLatin1Char(':'))) {
            // The title is what follows the first colon, with slashes removed. The line is not
            // used up here and goes on through the tests below like the others.
            content.title = line.mid(line.indexOf(QLatin1Char(':')) + 1).remove(QLatin1Char('/'));
            content.hasTitle = true;
        }
        // A line without a slash has no time fields; it is kept in both modes as an element
        // holding just English text.
        if (!line.contains(QLatin1Char('/'))) {
            SubtitleCue plain;
            plain.English = line;
            content.cues.append(plain);
            continue;
        }
        const QStringList f = line.split(QLatin1Char('/'));
        SubtitleCue cue;
        cue.Start = CueNumber(f.value(0));
        // An unreadable start time counts as 0, so learners lose such lines as well as those that
        // start at 0 or below. An author keeps them, so they remain there to edit and save.
        if (!authorMode && cue.Start < 1) continue;
        cue.End = CueNumber(f.value(1));
        // "1000/2500/Hi" gives English only and a fourth field adds the Farsi; with two fields
        // both texts stay as they were.
        if (f.size() == 3) {
            cue.English = f[2];
        } else if (f.size() >= 4) {
            cue.English = f[2];
            cue.Farsi = f[3];  // a fifth field and the rest are dropped
        }
        content.cues.append(cue);
    }
    return content;
}

QStringList CueFileLines(const QByteArray& bytes, bool scrambled) {
    // A plain file is read as the packer leaves it (its own cleaning, which
    // keeps nothing of a last line without an end that holds no text, such
    // as a closing ^Z), so the plain file and its packed copy read alike.
    const QByteArray text = scrambled ? bytes : UnscrambleLines(ScrambleLines(bytes));
    QStringList lines;
    // Scrambled text is split first and unscrambled line by line; control bytes are removed after
    // that and before decoding.
    for (const QByteArray& raw : SplitTextLines(text))
        lines.append(decode1256(WithoutControlBytes(scrambled ? UnscrambleText(raw) : raw)));
    return lines;
}

// A cue from 1000 to 2500 with the English "Hi" and no Farsi is written as " 1000/ 2500/Hi/" with
// a CRLF end.
QByteArray WriteCueLines(const SubtitleCueList& cues) {
    QByteArray out;
    for (int i = 1; i < cues.size(); ++i) {
        const SubtitleCue& c = cues[i];
        const QString line = signedNumberText(c.Start) + QLatin1Char('/') + signedNumberText(c.End) +
                             QLatin1Char('/') + c.English + QLatin1Char('/') + c.Farsi;
        out += encode1256(line);
        out += "\r\n";
    }
    return out;
}

// Both ends are exclusive and shifted by the delay: a cue from 1000 to 2500 with a delay of 200
// covers positions above 1200 and below 2700. Where cues overlap the earliest in the list wins,
// and 0 means no cue.
int FindCueAt(const SubtitleCueList& cues, double positionMs, double delayMs) {
    for (int i = 1; i < cues.size(); ++i)
        if (positionMs > cues[i].Start + delayMs && cues[i].End + delayMs > positionMs) return i;
    return 0;
}

QString LearnerCueMemberName(const CueSource& source) {
    switch (movieEditionRow(source.editionId).learnerCues) {
        case LearnerCueMember::MovieNameD: {
            QString name = GetSubtitleFileName(source.moviePath);
            if (!name.isEmpty()) name[0] = QLatin1Char('D');
            return name;
        }
        case LearnerCueMember::SubtitleField:
            return source.subtitleFile.trimmed().size() > 4 ? source.subtitleFile.trimmed() : QString();
        case LearnerCueMember::MovieName:
            return GetSubtitleFileName(source.moviePath);
        case LearnerCueMember::None:
            return {};
    }
    return {};
}

// Tries the name derived from the movie first and the subtitle field second, taking a candidate
// only if it is an existing file. Empty means neither was found.
QString AuthorCueFilePath(const CueSource& source) {
    QString name = GetSubtitleFileName(source.moviePath);
    if (movieEditionRow(source.editionId).discFolderD && !name.isEmpty()) name[0] = QLatin1Char('D');
    // winpath finds ".TiT" and ".tit" alike.
    QString path = name.isEmpty() ? QString() : nativeOf(ResolveFilePath(name, false));
    if (!path.isEmpty() && QFileInfo(path).isFile()) return path;
    const QString subtitle = source.subtitleFile.trimmed();
    path = subtitle.isEmpty() ? QString() : nativeOf(ResolveFilePath(subtitle, false));
    if (!path.isEmpty() && QFileInfo(path).isFile()) return path;
    return {};
}

// An existing file named after the edition and unit codes comes first. Otherwise the subtitle
// field names the target, which need not exist yet, hence the output form of the path conversion.
// An empty result makes SaveCueFile() return NoTarget.
QString AuthorCueSavePath(const CueSource& source) {
    const QString unitFile = edition().gEditionCode + source.unitCode + QStringLiteral(".TiT");
    QString path = nativeOf(ResolveFilePath(unitFile, false));
    if (!path.isEmpty() && QFileInfo(path).isFile()) return path;
    const QString subtitle = source.subtitleFile.trimmed();
    if (subtitle.isEmpty()) return {};
    const QString resolved = ResolveFilePath(subtitle, false);
    return resolved.isEmpty() ? QString() : winpath::toNativeOutput(resolved);
}

bool ReadCueFile(const CueSource& source, CueFileContent* out) {
    *out = CueFileContent{};
    QByteArray bytes;
    if (source.authorMode) {
        const QString path = AuthorCueFilePath(source);
        if (path.isEmpty()) return false;
        QFile f(path);
        // The size is tested before readAll(), so an oversized file is refused without being
        // loaded.
        if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxCueFileBytes) {
            logWarning(QStringLiteral("subtitles: cannot read %1").arg(path));
            return false;
        }
        bytes = f.readAll();
    } else {
        const QString member = LearnerCueMemberName(source);
        if (member.isEmpty()) return false;
        // Read in memory: no temporary copy is left behind; the index is
        // searched without regard to case.
        const JoinedArchive archive = JoinedArchive::open(JoinedKind::CodFile, QStringLiteral("index.COX"),
                                                          QStringLiteral("Joined.COD"));
        if (!archive.read(member, &bytes, kMaxCueFileBytes)) {
            logInfo(QStringLiteral("subtitles: no member %1").arg(member));
            return false;
        }
    }
    *out = ParseCueLines(CueFileLines(bytes, !source.authorMode), source.authorMode);
    return true;
}

CueSaveResult SaveCueFile(const QString& nativePath, const SubtitleCueList& cues, QString* error) {
    if (nativePath.isEmpty()) return CueSaveResult::NoTarget;
    const QFileInfo info(nativePath);
    // Tested ahead of the save so that the caller can tell a read-only file, which the editor
    // shows, from other failures, which are logged and returned as Failed.
    if (info.exists() && !info.isWritable()) return CueSaveResult::ReadOnly;
    QString why;
    if (!saveFileAtomically(nativePath, WriteCueLines(cues), &why)) {
        logWarning(QStringLiteral("subtitles: cannot save %1: %2").arg(nativePath, why));
        if (error) *error = why;
        return CueSaveResult::Failed;
    }
    return CueSaveResult::Saved;
}

}  // namespace tamsel
