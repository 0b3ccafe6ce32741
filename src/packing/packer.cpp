/*
 * Turns a folder's files into one or more joined archives. Packer::run lists the matching files
 * once, then for each pair of index and data names picks that archive's share and passes it to
 * packArchive, which drops files too short to cut, sets the writer's options from the join kind
 * and leaves the writing to JoinedArchiveWriter. One PackResult travels through all passes and
 * gathers outputs, counts and complaints. Entries in errorList do not stop a join, whereas a
 * failed write fills error and ends the run with ok still false.
 */
#include "packing/packer.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

#include <algorithm>

#include "core/joinedarchivewriter.h"
#include "core/joinedformat.h"

namespace tamsel {
namespace {

// The kinds that share the object-file rules: a longer minimum length, empty files skipped,
// subtitles scrambled, no picture check and a caption of their own.
bool isObjectJoin(JoinKind kind) {
    return kind == JoinKind::ObjectFiles || kind == JoinKind::Grammar;
}

struct Listed {
    QString name;  // as listed
    QString path;  // native
    // Bytes at the time of listing; the length checks use this value and do not look at the disk
    // again.
    int64_t size = 0;
};

// The files a join takes, in list order.
QList<Listed> listedFiles(const PackRequest& request) {
    QList<Listed> files;
    auto addFolder = [&](const QString& folder, const QString& pattern) {
        const QDir dir(folder);
        for (const QString& name : Packer::listFiles(folder, pattern)) {
            const QFileInfo info(dir.filePath(name));
            files.append({name, info.absoluteFilePath(), info.size()});
        }
    };
    if (request.kind == JoinKind::Grammar) {
        // The request's pattern is not used here. A missing subfolder adds nothing, and since
        // Listed.name carries no subfolder, a file name present in two of them reaches the writer
        // as the same member name twice.
        for (const char* sub : {"D0", "D1", "D2", "D3"})
            addFolder(QDir(request.folder).filePath(QString::fromLatin1(sub)), QStringLiteral("*.htm"));
    } else {
        addFolder(request.folder, request.pattern);
    }
    return files;
}

// One archive: the writer over the taken files; its own checks go to the result.
bool packArchive(const PackRequest& request, const QList<Listed>& files, const QString& indexPath,
                 const QString& dataPath, int archiveNumber, const Packer::Progress& progress,
                 PackResult& result) {
    JoinedWriterOptions options;
    options.form = request.kind == JoinKind::MediaLarge ? JoinedRecordForm::Long : JoinedRecordForm::Short;
    options.inverted = request.inverted;
    // Each Ravelin archive gets a seed of its own: a request seed of 100 gives 101 to 104, while
    // the other joins have archive number 0 and use 100 itself. Zero must stay zero because it
    // asks for random cuts.
    options.seed = request.seed ? request.seed + uint64_t(archiveNumber) : 0;
    options.closingMember = request.closingMember;
    const bool objects = isObjectJoin(request.kind);
    if (objects) {
        options.cutRange = JoinedWriterOptions::CutRange::ObjectFile;
        options.skipEmpty = true;
        options.scrambleSubtitles = true;
    }
    const int64_t minimum = Packer::minimumLength(request.kind);
    JoinedArchiveWriter probe;
    // Points into the caller's list, which must stay unchanged until the members are added below.
    QList<const Listed*> taken;
    for (const Listed& f : files) {
        // Has to come before the length check, which would otherwise report each empty file as too
        // short.
        if (objects && f.size == 0) continue;  // object joins leave empty files out without a word
        if (f.size < minimum) {
            result.errorList << QStringLiteral("%1: too short to pack (%2 bytes)").arg(f.path).arg(f.size);
            continue;
        }
        if (request.checkPictures && !objects && f.name.endsWith(QLatin1String("JPG"), Qt::CaseInsensitive)) {
            QImageReader reader(f.path);
            if (reader.read().isNull()) result.errorList << f.path;
        }
        taken.append(&f);
    }
    if (progress)
        options.progress = [&, archiveNumber](int done, int total, const QString&) {
            // The writer counts finished members from 1 and Progress from 0, so the first member
            // is reported as 0. The returned answer carries a cancel back to the writer.
            return progress(done - 1, total, archiveNumber);
        };
    JoinedArchiveWriter writer(options);
    for (const Listed* f : taken)
        writer.addFile(JoinedArchiveWriter::memberNameForFile(f->name.trimmed(), objects), f->path);
    QString error;
    if (!writer.write(indexPath, dataPath, &error)) {
        result.error = error;
        return false;
    }
    // Reached only after a successful write, so outputs and packed describe finished archives even
    // when a later Ravelin pass fails.
    result.outputs << indexPath << dataPath;
    const auto written = writer.writtenIndex();
    result.packed += int(written.size());
    for (const QString& d : writer.duplicateNames())
        result.errorList << QStringLiteral("%1: duplicate key %2 (a lookup finds only one)")
                                .arg(QFileInfo(indexPath).fileName(), d);
    // Walks the index in its written order: once a ZZZ name has passed, each later name without
    // that prefix is reported, while further ZZZ names are accepted.
    bool closingSeen = false;
    for (const JoinedIndexEntry& e : written) {
        const bool closing = e.Name.toUpper().startsWith(QLatin1String("ZZZ"));
        if (closing) {
            closingSeen = true;
        } else if (closingSeen) {
            result.errorList << QStringLiteral("%1: %2 sorts after the closing member")
                                    .arg(QFileInfo(indexPath).fileName(), e.Name);
        }
    }
    return true;
}

}  // namespace

QStringList Packer::listFiles(const QString& nativeFolder, const QString& pattern) {
    QDir dir(nativeFolder);
    if (!dir.exists()) return {};
    // Stays empty for a pattern that is empty or only semicolons, and then every file is taken.
    QList<QRegularExpression> patterns;
    for (const QString& p : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // "*.*" takes names without a dot too, as the file list does.
        const QString glob = p.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : p.trimmed();
        patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(glob),
                                       QRegularExpression::CaseInsensitiveOption);
    }
    QStringList names;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (patterns.isEmpty() || std::any_of(patterns.begin(), patterns.end(),
                                              [&](const auto& re) { return re.match(name).hasMatch(); }))
            names << name;
    }
    // Names that differ only in case fall back to a plain comparison, so the order does not depend
    // on how the folder was read.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const QString ua = a.toUpper(), ub = b.toUpper();
        return ua == ub ? a < b : ua < ub;
    });
    return names;
}

QList<int> Packer::ravelinArchives(const QString& fileName) {
    const QString upper = fileName.toUpper();
    const int u = upper.indexOf(QLatin1Char('U'));
    if (u < 0) return {};
    // Only the two characters after the first U count: "D1U07A.jpg" gives "07", value 7 and so
    // archive 2. Reading stops at the first character that is no digit, so "5A" counts as 5.
    const QString u2 = upper.mid(u + 1, 2);
    int value = 0;
    for (const QChar c : u2) {
        if (!c.isDigit()) break;
        value = value * 10 + c.digitValue();
    }
    // The tests are independent, not an else chain, because a name can belong to two archives:
    // "BB" has value 0 and goes into 1 and 2.
    QList<int> archives;
    if (u2 == QLatin1String("AA") || value <= 4) archives << 1;
    if (u2 == QLatin1String("BB") || (value > 4 && value <= 8)) archives << 2;
    if (u2 == QLatin1String("CC") || (value > 8 && value <= 12)) archives << 3;
    if (u2 == QLatin1String("DD") || value > 12) archives << 4;
    return archives;
}

QList<QPair<QString, QString>> Packer::outputNames(JoinKind kind) {
    switch (kind) {
        case JoinKind::Media:
        case JoinKind::MediaLarge:
            return {{QStringLiteral("Index.IDX"), QStringLiteral("Joined.DLX")}};
        case JoinKind::Ravelin: {
            QList<QPair<QString, QString>> names;
            // The order matters: run takes the position in this list plus one as the archive
            // number.
            for (int n = 1; n <= 4; ++n)
                names.append({QStringLiteral("Index%1.IDX").arg(n), QStringLiteral("Joined%1.DLX").arg(n)});
            return names;
        }
        case JoinKind::ObjectFiles:
            return {{QStringLiteral("index.COX"), QStringLiteral("Joined.COD")}};
        case JoinKind::Grammar:
            return {{QStringLiteral("Grammar.cox"), QStringLiteral("Grammar.cod")}};
    }
    return {};
}

int64_t Packer::minimumLength(JoinKind kind) {
    // The media range takes a cut of L down to L - 1, so two bytes suffice;
    // the object-file range keeps a margin below L.
    return isObjectJoin(kind) ? joined::kCutMinimum + joined::kCutMargin : joined::kCutMinimum;
}

QString Packer::progressCaption(JoinKind kind, int index, int total) {
    // Puts a space where a minus sign would stand, which explains the double space before the
    // total.
    auto num = [](int v) { return (v >= 0 ? QStringLiteral(" ") : QString()) + QString::number(v); };
    if (isObjectJoin(kind)) return num(index) + QStringLiteral("form ") + num(total - 1);
    return num(index) + QStringLiteral(" from ") + num(total);
}

PackResult Packer::run(const PackRequest& request, const Progress& progress) {
    PackResult result;
    const QString out = request.outputFolder.isEmpty() ? request.folder : request.outputFolder;
    if (!QDir(out).exists()) {
        result.error = QStringLiteral("no folder ") + out;
        return result;
    }
    const QList<Listed> files = listedFiles(request);
    const auto names = outputNames(request.kind);
    const QDir outDir(out);
    for (int n = 0; n < names.size(); ++n) {
        // The request's own paths count only when both are given and the join makes a single
        // archive.
        const bool named = names.size() == 1 && !request.indexPath.isEmpty() && !request.dataPath.isEmpty();
        // Absolute like Listed.path, since the loop below compares the paths as plain strings.
        const QString indexPath =
            named ? QFileInfo(request.indexPath).absoluteFilePath() : outDir.absoluteFilePath(names[n].first);
        const QString dataPath =
            named ? QFileInfo(request.dataPath).absoluteFilePath() : outDir.absoluteFilePath(names[n].second);
        QList<Listed> taken;
        for (const Listed& f : files) {
            // The outputs of an earlier join in the same folder are not content.
            if (f.path == indexPath || f.path == dataPath) continue;
            // A name without a U belongs to no archive, which also keeps the Index and Joined
            // files of the other passes out.
            if (request.kind == JoinKind::Ravelin && !ravelinArchives(f.name).contains(n + 1)) continue;
            taken.append(f);
        }
        const int archiveNumber = request.kind == JoinKind::Ravelin ? n + 1 : 0;
        if (!packArchive(request, taken, indexPath, dataPath, archiveNumber, progress, result)) return result;
    }
    result.ok = true;
    return result;
}

}  // namespace tamsel
