// The learner's files and the dictionary's indexes: backups (".ndf"), the
// progress document and its ".apc" export, "Users.inf", and the word and
// meaning indexes.
#include <QDir>

#include "core/globals.h"
#include "dictionary/meaningindex.h"
#include "dictionary/wordindex.h"
#include "fuzztarget.h"
#include "layouts.h"
#include "platform/xmldocument.h"
#include "progress/progressstore.h"
#include "progress/userbackup.h"
#include "progress/userstore.h"
#include "rewrites.h"

namespace tamsel::fuzz {
namespace {

void appendLe32(QByteArray& b, qsizetype v) {
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}

QList<QByteArray> backupSeeds() {
    // Two entries in the layout the backup writes.
    QByteArray b;
    const QList<std::pair<QByteArray, QByteArray>> entries = {{"J5U01L01.var", QByteArray(1244, ' ')},
                                                              {"notes.txt", "hello\r\n"}};
    for (const auto& [name, data] : entries) {
        appendLe32(b, name.size());
        b += name;
        appendLe32(b, data.size());
        b += data;
    }
    return {b};
}

void backupRun(const QByteArray& input, const QString& scratch) {
    const BackupCheck check = ReadBackupFile(input);
    if (!check.ok) return;
    // A backup that passes the check is restored into a user's folder that
    // holds a file, a link to a file outside and a folder, which a backup's
    // names may meet; every other input into an empty one.
    const QString folder = scratch + QStringLiteral("/restore");
    QDir(folder).removeRecursively();
    const bool lived = qHash(input) % 2 == 0;
    if (lived) {
        writeFile(folder + QStringLiteral("/kept.txt"), "kept");
        writeFile(scratch + QStringLiteral("/outside.txt"), "outside");
        QFile::link(scratch + QStringLiteral("/outside.txt"), folder + QStringLiteral("/link.var"));
        QDir().mkpath(folder + QStringLiteral("/folder"));
    }
    const QString file = scratch + QStringLiteral("/temp/backup.ndf");
    writeFile(file, input);
    RestoreUserBackup(file, folder, !lived || qHash(input) % 4 == 0);
}

const RegisterFuzzTarget backup(
    {"backup-ndf", "user backups (\".ndf\")", {}, useScratchInstallation, backupRun, backupSeeds, 0,
     lengthPrefixedLayout, {}, {"progress/userbackup.cpp"}, rewriteBackup});

void progressSetUp(const QString& scratch) {
    useScratchInstallation(scratch);
    edition().gProgressFile = QStringLiteral("Book1.xml");
}

void progressRun(const QByteArray& input, const QString& scratch) {
    const QString user = scratch + QStringLiteral("/program/Res/default/");
    for (const char* name : {"Book1.xml", "Book1_Back.xml", "Book1_Damaged.xml"}) QFile::remove(user + name);
    writeFile(user + QStringLiteral("Book1.xml"), input);
    XmlDocument doc;
    if (LoadXMLFile(doc, QStringLiteral("Book1.xml"))) {
        const QList<XmlNode> roots = doc.selectNodes(QStringLiteral("/*"));
        const QString root = roots.isEmpty() ? QString() : roots[0].nodeName();
        const QString path = QStringLiteral("<%1><Unit01><L1><Exercise1>").arg(root);
        QString value;
        MSXmlAction(roots, path, value, kXmlRead);
        (void)ReadRecordField(value, 2);
        bool ok = false;
        (void)WriteRecordField(value, 3, QStringLiteral("4"), &ok);
        value = QStringLiteral("1,2,3");
        MSXmlActionNew(roots, path, value, kXmlWriteTrimmed);
        QString field;
        MSXmlActionWave(doc, QStringLiteral("<%1><Unit01><L1>").arg(root), QStringLiteral("start.wav"), field,
                        kXmlReadField3);
        field = QStringLiteral("1500");
        MSXmlActionWave(doc, QStringLiteral("<%1><Unit01><L1>").arg(root), QStringLiteral("start.wav"), field,
                        kXmlWriteField3);
        SaveXMLFile(doc, QStringLiteral("Book1.xml"));
    }
    // The same bytes as an ".apc" export (every byte complemented).
    const QString apc = scratch + QStringLiteral("/temp/progress.apc");
    writeFile(apc, ComplementBytes(input));
    XmlDocument imported;
    if (ImportProgressFile(imported, apc)) (void)ImportedRootTag(imported);
}

const RegisterFuzzTarget progress({"progress-document",
                                   "progress document and its \".apc\" export",
                                   {"program/Res/xml/*.xml"},
                                   progressSetUp,
                                   progressRun,
                                   nullptr,
                                   0,
                                   textLinesLayout,
                                   xmlTokens(),
                                   {"progress/progressstore.cpp", "platform/xmldocument.cpp"}});

void usersRun(const QByteArray& input, const QString& scratch) {
    writeFile(scratch + QStringLiteral("/program/Res/Users.inf"), input);
    const QStringList users = ReadUsersFile();
    const QStringList list = LoadUserList();
    for (const QString& name : list) (void)UserFolderPath(name);
    (void)CheckNewUserName(QStringLiteral("Maryam"), users);
}

const RegisterFuzzTarget usersFile(
    {"users-inf", "user list (\"Users.inf\")", {"program/Res/Users.inf"}, useScratchInstallation, usersRun,
     nullptr, 0, textLinesLayout, lineTokens(), {"progress/userstore.cpp"}});

void wordIndexRun(const QByteArray& input, const QString& scratch) {
    const QString path = scratch + QStringLiteral("/dict/ahd4.ind");
    writeFile(path, input);
    const int32_t count = ReadWordIndexCount(path);
    for (int32_t k : {1, 2, count / 2, count, count + 1}) (void)ReadWordIndexEntry(k, path);
    for (int32_t k : {1, 2, count}) (void)ReadFixedRecord(path, k, kEntryReferenceSize);
    for (const char* word : {"TAKE", "take off", "A", "ZZZZ", ""}) {
        (void)SearchWordIndex(QLatin1String(word), path, true, kCompareBinary, path);
        (void)SearchWordIndexTwoPass(QLatin1String(word), path, false, path);
    }
    // Read whole into memory, as the dictionary window holds its indexes.
    const WordIndexFile whole(path, WordIndexFile::Mode::Whole);
    QString text;
    for (int32_t k : {1, whole.count() / 3, whole.count()}) {
        whole.entryInto(k, &text);
        (void)whole.entryIs(k, QStringLiteral("TAKE"));
    }
    for (const char* word : {"TAKE", "take off", "ZZZZ"})
        (void)SearchWordIndexTwoPass(QLatin1String(word), whole, true, &whole);
    (void)FixedRecordOf(input, 2, kEntryReferenceSize);
}

const RegisterFuzzTarget wordIndex({"word-index",
                                    "dictionary word indexes (\".ind\")",
                                    {"cd*/123.tzh/DATA/Index/v/*.ind"},
                                    useScratchInstallation,
                                    wordIndexRun,
                                    nullptr,
                                    0,
                                    wordIndexLayout,
                                    {},
                                    {"dictionary/wordindex.cpp"},
                                    rewriteWordIndex});

void meaningIndexSetUp(const QString& scratch) {
    useScratchInstallation(scratch);
    QByteArray data(4096, '\0');
    for (int i = 0; i < data.size(); ++i) data[i] = char(0x80 + i % 90);
    writeFile(scratch + QStringLiteral("/dict/DataDic.Far"), data);
}

void meaningIndexRun(const QByteArray& input, const QString& scratch) {
    const QString index = scratch + QStringLiteral("/dict/DataIdx.Far");
    const QString data = scratch + QStringLiteral("/dict/DataDic.Far");
    writeFile(index, input);
    for (const char* word : {"TAKE", "hello", "A", "ZZZZ"}) {
        const int32_t r = SearchMeaningIndex(QLatin1String(word), index);
        if (r > 0) (void)BytesToText(ReadMeaningBytes(index, data, r));
    }
    const int32_t records = int32_t(input.size() / kMeaningRecordSize);
    MeaningIndexEntry e;
    for (int32_t r : {0, 1, records / 2, records - 1, records, records + 1}) {
        ReadMeaningIndexEntry(index, r, &e);
        (void)ReadMeaningBytes(index, data, r);
        (void)ReadWaveIndexEntry(index, r);
    }
}

const RegisterFuzzTarget meaningIndex({"meaning-index",
                                       "meaning dictionary index (\"DataIdx.Far\", \"WaveIdx.far\")",
                                       {"program/Res/Far/DataIdx.Far", "program/Res/Far/WaveIdx.far"},
                                       meaningIndexSetUp,
                                       meaningIndexRun,
                                       nullptr,
                                       0,
                                       meaningIndexLayout,
                                       {},
                                       {"dictionary/meaningindex.cpp"}});

}  // namespace
}  // namespace tamsel::fuzz
