// The learner's files and the dictionary's indexes: backups (".ndf"), the
// progress document and its ".apc" export, "Users.inf", and the word and
// meaning indexes.
#include <QDir>

#include "core/globals.h"
#include "platform/registry.h"
#include "dictionary/meaningindex.h"
#include "dictionary/wordindex.h"
#include "fuzztarget.h"
#include "layouts.h"
#include "platform/codec1256.h"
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

// The edition's own root tag; each input's run sets it to its document's.
QString& rootTag() {
    static QString tag;
    return tag;
}

void progressSetUp(const QString& scratch) {
    useScratchInstallation(scratch);
    edition().gProgressFile = QStringLiteral("Book1.xml");
    rootTag() = edition().gProgressRootTag;
}

// The element paths of the document's first leaf elements ("<Book1><Unit01>
// <L1><Exercise1>"), and the first fields of its comma records (sound names).
void collectPaths(const QList<XmlNode>& nodes, const QString& prefix, int depth, QStringList& paths,
                  QStringList& keys) {
    for (const XmlNode& node : nodes) {
        if (paths.size() >= 12 || depth > 8) return;
        if (node.isText() && node.text().contains(QLatin1Char(',')) && keys.size() < 6)
            keys << node.text().section(QLatin1Char(','), 0, 0);
        if (!node.isElement()) continue;
        const QString path = prefix + QLatin1Char('<') + node.nodeName() + QLatin1Char('>');
        const QList<XmlNode> children = node.childNodes();
        if (children.isEmpty() || (children.size() == 1 && children[0].isText()))
            paths << path;
        collectPaths(children, path, depth + 1, paths, keys);
    }
}

void progressRun(const QByteArray& input, const QString& scratch) {
    edition().gProgressRootTag = rootTag();
    const QString user = scratch + QStringLiteral("/program/Res/default/");
    for (const char* name : {"Book1.xml", "Book1_Back.xml", "Book1_Damaged.xml"}) QFile::remove(user + name);
    writeFile(user + QStringLiteral("Book1.xml"), input);
    // Half the inputs find the backup an earlier good load left, which a
    // document that cannot be read is restored from.
    if (qHash(input) % 2 == 0)
        writeFile(user + QStringLiteral("Book1_Back.xml"),
                  "<Book1><Unit01><L1><Exercise1>1,2,3</Exercise1></L1><x>start.wav,1,2,3</x></Unit01></Book1>");
    XmlDocument doc;
    if (LoadXMLFile(doc, QStringLiteral("Book1.xml"))) {
        const QList<XmlNode> roots = doc.selectNodes(QStringLiteral("/*"));
        const QString root = roots.isEmpty() ? QString() : roots[0].nodeName();
        QStringList paths{QStringLiteral("<%1><Unit01><L1><Exercise1>").arg(root)};
        QStringList keys{QStringLiteral("start.wav")};
        collectPaths(doc.childNodes(), QString(), 0, paths, keys);
        for (const QString& path : paths) {
            QString value;
            MSXmlAction(doc.childNodes(), path, value, kXmlRead);
            (void)ReadRecordField(value, 2);
            bool ok = false;
            (void)WriteRecordField(value, 3, QStringLiteral("4"), &ok);
            (void)LeadingNumber(value);
            value = QStringLiteral("1,2,3");
            MSXmlActionNew(doc.childNodes(), path, value, kXmlWriteTrimmed);
            MSXmlAction(doc.childNodes(), path, value, kXmlWriteTrimmed);
        }
        const QString unitPath = QStringLiteral("<%1><Unit01>").arg(root);
        for (const QString& key : keys)
            for (int16_t code : {kXmlReadField2, kXmlReadField3, kXmlReadField4, kXmlWriteField2, kXmlWriteField3,
                                 kXmlWriteField4, kXmlRead}) {
                QString field = QStringLiteral("1500");
                MSXmlActionWave(doc, unitPath, key, field, code);
            }
        SaveXMLFile(doc, QStringLiteral("Book1.xml"));
        // What the windows record into it, each loading and saving it anew.
        edition().gProgressRootTag = QLatin1Char('<') + root + QLatin1Char('>');
        QVector<ExerciseResult> results;
        for (const QString& path : paths.mid(0, 3))
            results.append({path.mid(path.indexOf(QLatin1String("<L")) < 0 ? path.size() : path.indexOf(QLatin1String("<L"))), 1, 2, 3});
        SaveExerciseResults(QStringLiteral("U01"), results);
        ResetExerciseResults(QStringLiteral("U01"), {QStringLiteral("<L1><Exercise1>")});
        for (const QString& key : keys.mid(0, 2)) {
            SaveSoundClicked(QStringLiteral("U01"), key);
            AddListenedTime(QStringLiteral("U01"), key, 1500);
        }
        (void)ExportProgressFile(scratch + QStringLiteral("/temp/export.apc"));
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
    // The users' folder holds only what the last input's run left: the
    // folders of the sample's own, and what a listed name may meet there
    // that is no user's folder (a link to a folder outside, a file).
    const QString res = scratch + QStringLiteral("/program/Res");
    for (const QFileInfo& entry :
         QDir(res).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (entry.fileName() == QLatin1String("default") || entry.fileName() == QLatin1String("UNI")) continue;
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
    QDir().mkpath(scratch + QStringLiteral("/elsewhere"));
    QFile::link(scratch + QStringLiteral("/elsewhere"), res + QStringLiteral("/Linked"));
    writeFile(res + QStringLiteral("/Plain"), "a file, not a folder");
    writeFile(res + QStringLiteral("/Users.inf"), input);
    const QStringList users = ReadUsersFile();
    const QStringList list = LoadUserList();
    // What the users window does with the names listed: each one's folder
    // (made when it is opened), the name typed again for a new user, and
    // one user added and one removed, each writing the list back.
    int n = 0;
    for (const QString& name : list) {
        (void)UserFolderPath(name);
        (void)UserNameProblemText(CheckNewUserName(name, users));
        if (n < 4) CreateUserFolder(name);
        if (++n == 16) break;
    }
    (void)UserNameProblemText(CheckNewUserName(QStringLiteral("Maryam"), users));
    // Each line of the file typed as a new user's name, as the learner may
    // type anything in the users window.
    n = 0;
    for (const QByteArray& line : input.split('\n')) {
        (void)UserNameProblemText(CheckNewUserName(decode1256(line), list));
        if (++n == 32) break;
    }
    // The passwords' hive starts empty each input.
    Registry passwords;
    QDir(scratch + QStringLiteral("/passwords")).removeRecursively();
    passwords.setRoot(scratch + QStringLiteral("/passwords"));
    if (list.size() > 1) {
        (void)RemoveUserAccount(list, list[1]);
        const QStringList after = LoadUserList();
        // Added again (without a password: its hash is slow by design and
        // reads nothing of the list), and chosen as the window's logon does.
        (void)AddUserAccount(passwords, after, list[1], nullptr);
        if (CheckUserPassword(passwords, startup().gEditionId, list[1], QString())) SetCurrentUser(list[1]);
    }
    // The last name listed removed (it may be a link or a file of that name).
    if (list.size() > 2) (void)RemoveUserAccount(LoadUserList(), list.last());
    (void)AddUserAccount(passwords, LoadUserList(), QStringLiteral(" Maryam "), nullptr);
    (void)ReadUsersFile();
}

const RegisterFuzzTarget usersFile(
    {"users-inf", "user list (\"Users.inf\")", {"program/Res/Users.inf"}, useScratchInstallation, usersRun,
     nullptr, 0, textLinesLayout, lineTokens() + userNameTokens(), {"progress/userstore.cpp"}});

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
    // The index's own words (each is found where it stands when the index is
    // in order), searched with no headword index and with the one beside it.
    QStringList own;
    for (int32_t k : {1, whole.count() / 2, whole.count() - 1, whole.count()}) own << whole.entry(k);
    for (const QString& word : own) {
        (void)SearchWordIndex(word, whole, false, kCompareBinary, nullptr);
        (void)SearchWordIndex(word.toLower(), whole, true, kCompareText, nullptr);
        (void)SearchWordIndex(word, path, false, kCompareText, QString());
    }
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
        // The index's own words, looked up as the learner types them.
        if (ReadMeaningIndexEntry(index, r, &e)) {
            const int32_t found = SearchMeaningIndex(e.Word.toLower() + QLatin1Char(' '), index);
            if (found > 0) (void)BytesToText(ReadMeaningBytes(index, data, found));
        }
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
