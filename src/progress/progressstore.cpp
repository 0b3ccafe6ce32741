/*
 * Reads and writes the learner's progress document, an XML file with a backup beside it. Loading
 * parses the working file, keeps its bytes as the backup when they are good, and falls back on the
 * backup when they are not. Values are reached by a path of bracketed steps or, for sounds, by the
 * key of a comma-separated record. The functions that record results each load the document,
 * change it and save it, so none is held between calls. ProgressReadAhead can move a read to a
 * pool thread, and PendingBackup can put off the backup's write.
 */
#include "progress/progressstore.h"

#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <atomic>
#include <utility>

#include <sys/stat.h>

#include "core/contentpaths.h"
#include "core/editionconstants.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/plainmessage.h"
#include "platform/atomicsave.h"
#include "platform/boundedread.h"
#include "platform/filestamp.h"
#include "platform/logger.h"
#include "platform/winpath.h"
#include "core/editiontraits.h"

namespace tamsel {

namespace {

// Added after a path's element steps so that the walk ends at the text inside the last element. It
// has no brackets, so it cannot be mistaken for an element step.
const QString kTextStep = QStringLiteral("#text");

// Shown only while debugging, as the missing records of a template are.
void debugMessage(const QString& text) {
    logWarning(QStringLiteral("progress: ") + text);
    if (edition().gDebugMode) ShowPlainMessage(text);
}

bool stepMatches(const XmlNode& node, const QString& step) {
    return (QLatin1Char('<') + node.nodeName() + QLatin1Char('>')).compare(step, Qt::CaseInsensitive) == 0;
}

// A code other than these two changes nothing, yet walk() still reports the node as found.
void applyTextAction(XmlNode node, QString& value, int16_t code) {
    if (code == kXmlRead)
        value = node.text();
    else if (code == kXmlWriteTrimmed)
        node.setText(value.trimmed());
}

// Goes down one step per level. A node with children is entered when its name matches, whatever
// the case. A node without children ends the walk when it is the text step or, with acceptEmpty,
// an element whose tag is exactly the last element step. For the steps Root, Info, Name and #text,
// a filled Name is entered and its text found at index 3, while an empty Name is accepted at index
// 2.
bool walk(const QList<XmlNode>& nodes, const QStringList& steps, int at, const QString& lastElementStep,
          bool acceptEmpty, QString& value, int16_t code) {
    if (at >= steps.size()) return false;
    const QString& step = steps[at];
    for (const XmlNode& node : nodes) {
        if (node.hasChildNodes()) {
            // Only the first sibling of a name is ever entered.
            if (stepMatches(node, step))
                return walk(node.childNodes(), steps, at + 1, lastElementStep, acceptEmpty, value, code);
            continue;
        }
        if (node.nodeName() == step) {
            applyTextAction(node, value, code);
            return true;
        }
        if (acceptEmpty && node.isElement() &&
            QLatin1Char('<') + node.nodeName() + QLatin1Char('>') == lastElementStep) {
            applyTextAction(node, value, code);
            return true;
        }
    }
    return false;
}

bool walkText(const QList<XmlNode>& nodes, const QString& path, QString& value, int16_t code,
              bool acceptEmpty) {
    QStringList steps = SplitXmlPath(path);
    const QString last = steps.isEmpty() ? QString() : steps.last();
    steps.append(kTextStep);
    return walk(nodes, steps, 0, last, acceptEmpty, value, code);
}

// The element at a path of element steps (matched without regard to case).
XmlNode findElement(const XmlDocument& doc, const QStringList& steps) {
    // Takes the first match on each level and does not go back to a later sibling if the path
    // fails below it. No steps at all give a null node.
    QList<XmlNode> level = doc.childNodes();
    XmlNode found;
    for (const QString& step : steps) {
        found = XmlNode();
        for (const XmlNode& node : level) {
            if (node.isElement() && stepMatches(node, step)) {
                found = node;
                break;
            }
        }
        if (found.isNull()) return {};
        level = found.childNodes();
    }
    return found;
}

// The first text below a node, in document order, whose first field is the key.
XmlNode findRecord(const QList<XmlNode>& nodes, const QString& key) {
    // A record is text such as "k1,True,250". The part before its first comma has to equal the key
    // exactly, blanks and case included.
    for (const XmlNode& node : nodes) {
        if (node.hasChildNodes()) {
            const XmlNode inner = findRecord(node.childNodes(), key);
            if (!inner.isNull()) return inner;
        } else if (node.isText() && node.text().section(QLatin1Char(','), 0, 0) == key) {
            return node;
        }
    }
    return {};
}

// Zero stands for a code that names no field, which MSXmlActionWave() refuses. Field 1, the key,
// has no code, so it cannot be rewritten this way.
int fieldOfCode(int16_t code) {
    switch (code) {
        case kXmlReadField2:
        case kXmlWriteField2:
            return 2;
        case kXmlReadField3:
        case kXmlWriteField3:
            return 3;
        case kXmlReadField4:
        case kXmlWriteField4:
            return 4;
        default:
            return 0;
    }
}

QString nativeOrEmpty(const QString& windowsPath) {
    return windowsPath.isEmpty() ? QString() : winpath::toNative(windowsPath);
}

// The functions that record exercises and sounds test this before they load, and do nothing in an
// edition that names no root tag or no progress file.
bool recording() {
    const EditionConstants& e = edition();
    return !e.gProgressRootTag.isEmpty() && !e.gProgressFile.isEmpty();
}

}  // namespace

QString ProgressFilePath(const QString& fileName) {
    // Five characters at least, so that cutting a four-character ending such as ".xml" for the
    // backup's name leaves something over.
    if (fileName.size() < 5) return {};
    return ResolveFilePath(fileName, false);
}

QString ProgressBackupPath(const QString& fileName) {
    const QString working = ProgressFilePath(fileName);
    if (working.isEmpty()) return {};
    // "progress.xml" gives "progress_Back.xml" in the same folder.
    return winpath::folderOf(working) + fileName.left(fileName.size() - 4) + QStringLiteral("_Back.xml");
}

QString ProgressTemplatePath(const QString& fileName) {
    // Tested first, because the name is joined straight onto a folder's path.
    if (!winpath::isSafeComponent(fileName)) return {};
    return winpath::toNative(edition().gProgramFolder + QStringLiteral("res\\xml\\") + fileName);
}

namespace {

// A user folder without its document and without a backup (made by hand,
// or by a build that did not copy the template) starts from the template,
// as a new user's does: nothing of the learner's is there to lose.
bool startFromTemplate(const QString& working, const QString& fileName) {
    const QString templ = ProgressTemplatePath(fileName);
    if (templ.isEmpty() || !QFileInfo::exists(templ)) return false;
    QFile from(templ);
    if (!from.open(QIODevice::ReadOnly) || !saveFileAtomically(working, from.readAll())) {
        logWarning(QStringLiteral("progress: could not copy the template %1 to %2").arg(templ, working));
        return false;
    }
    logInfo(QStringLiteral("progress: %1 started from the template").arg(working));
    return true;
}

// True when the file exists and holds exactly these bytes.
bool fileHolds(const QString& nativePath, const QByteArray& bytes) {
    QFile f(nativePath);
    // Comparing sizes first spares reading a backup of another length. A missing file has size 0,
    // so against empty bytes it is the failing open() that answers false.
    if (f.size() != bytes.size() || !f.open(QIODevice::ReadOnly)) return false;
    return f.readAll() == bytes;
}

bool writeBackup(const QString& where, const QByteArray& data) {
    QString why;
    if (saveFileAtomically(where, data, &why)) return true;
    logWarning(QStringLiteral("progress: could not write the backup %1: %2").arg(where, why));
    return false;
}

}  // namespace

// A write already begun in the background is waited for and its result returned; nothing pending
// counts as success; otherwise the backup is written here and now. std::exchange empties path and
// bytes as they are handed over.
bool PendingBackup::write() {
    if (writing.valid()) return writing.get();
    if (!pending()) return true;
    return writeBackup(std::exchange(path, {}), std::exchange(bytes, {}));
}

void PendingBackup::writeInBackground() {
    if (writing.valid() || !pending()) return;
    // The future has to be kept: dropping one that came from std::async would wait for the write
    // on the spot.
    writing = std::async(std::launch::async, writeBackup, std::exchange(path, {}), std::exchange(bytes, {}));
}

// Begun by a pool thread or claimed by the load, whichever comes first: a
// load that finds the read not yet begun reads the file itself rather than
// wait for a thread the loaded machine has not run.
struct ProgressReadAhead::Read {
    // Waiting changes once, to Begun or to Claimed. The compare-exchanges in run() and claim()
    // settle which, so only one side gets the read.
    enum State : int { Waiting, Begun, Claimed };
    std::atomic<int> state{Waiting};
    std::promise<void> ended;
    QString path;
    QByteArray bytes;
    FileStamp stamp;
    XmlDocument doc;
    bool parsed = false;

    void run() {
        int waiting = Waiting;
        // Once the load has claimed the read, the thread leaves without touching the other
        // members. Nobody waits for ended in that case.
        if (!state.compare_exchange_strong(waiting, Begun)) return;
        RegularFileFacts facts;
        // A document larger than this is left to the load itself.
        constexpr qint64 kLargest = 256 * 1024 * 1024;
        // No exception may leave a pool thread, and ended has to be set on every way out of here,
        // or claim() would wait for ever.
        try {
            if (readRegularFile(path, kLargest, &bytes, nullptr, &facts)) {
                stamp = facts.stamp;
                parsed = doc.loadBytes(bytes);
            }
        } catch (...) {
            parsed = false;  // out of memory: the load reads the file itself
        }
        // Comes last, so that bytes, stamp, doc and parsed are complete before the waiting thread
        // looks at them.
        ended.set_value();
    }
    // True when a thread has begun the read (and has now ended it).
    bool claim() {
        int waiting = Waiting;
        if (state.compare_exchange_strong(waiting, Claimed)) return false;
        // A promise gives its future only once. That holds because take() empties m_read, which
        // leaves the destructor nothing to claim again.
        ended.get_future().wait();
        return true;
    }
};

ProgressReadAhead::ProgressReadAhead(const QString& fileName) {
    const QString working = nativeOrEmpty(ProgressFilePath(fileName));
    QThreadPool* pool = QThreadPool::globalInstance();
    // Without a path or a pool m_read stays empty, and take() then answers false.
    if (working.isEmpty() || !pool) return;
    m_read = std::make_shared<Read>();
    m_read->path = working;
    // The task holds a share of the Read, which therefore lives on if the thread gets to it after
    // this object is gone.
    pool->start([read = m_read] { read->run(); });
}

ProgressReadAhead::~ProgressReadAhead() {
    // Makes the thread skip a read it has not begun, or waits for one that is running.
    if (m_read) m_read->claim();
}

// Hands the document over at most once, and only when a thread read and parsed this very path. On
// false, doc and bytes are left as they were and the caller reads the file itself.
bool ProgressReadAhead::take(const QString& nativePath, XmlDocument& doc, QByteArray& bytes) {
    const std::shared_ptr<Read> read = std::exchange(m_read, {});
    if (!read || !read->claim() || !read->parsed || read->path != nativePath) return false;
    struct stat st {};
    // Stamps the file again: if it is gone or its stamp is no longer the one taken with the read,
    // the early result is not used.
    if (::stat(QFile::encodeName(nativePath).constData(), &st) != 0 || !(FileStamp::of(st) == read->stamp))
        return false;
    doc.swap(read->doc);
    bytes = std::move(read->bytes);
    return true;
}

// Fills doc from the working file or, failing that, from the backup. If neither file exists, the
// template is copied first. A good parse refreshes the backup; a failed one sets the damaged file
// aside, copies the backup over it and loads again. The backup is written only after a successful
// parse, so a damaged document does not replace it.
bool LoadXMLFile(XmlDocument& doc, const QString& fileName, PendingBackup* later, ProgressReadAhead* ahead) {
    const QString working = nativeOrEmpty(ProgressFilePath(fileName));
    const QString backup = nativeOrEmpty(ProgressBackupPath(fileName));
    if (working.isEmpty()) {
        logWarning(QStringLiteral("progress: no place for the document ") + fileName);
        return false;
    }
    if (!QFileInfo::exists(working) && !QFileInfo::exists(backup)) startFromTemplate(working, fileName);
    // Read once: the same bytes are parsed and kept as the backup.
    QByteArray bytes;
    bool loaded = ahead && ahead->take(working, doc, bytes);
    if (!loaded) {
        QFile f(working);
        loaded = f.open(QIODevice::ReadOnly) ? doc.loadBytes(bytes = f.readAll())
                                             : doc.load(working);  // which says why it cannot
    }
    if (loaded) {
        // A backup that already holds these bytes is left as it is (the
        // usual case: the document has not changed since it was last read).
        if (fileHolds(backup, bytes)) return true;
        PendingBackup now{backup, bytes, {}};
        // A caller that passes later takes over the backup's write; otherwise it is done before
        // this returns. A failed backup is logged and does not fail the load.
        if (later)
            *later = std::move(now);
        else
            now.write();
        return true;
    }
    // Noted before the restore puts a file there: a document that was missing has nothing to keep
    // aside and brings up no message.
    const bool present = QFileInfo::exists(working);
    logWarning(QStringLiteral("progress: could not load %1: %2").arg(working, doc.errorText()));
    if (edition().gDesignMode && present)
        ShowPlainMessage(QStringLiteral("error loading XML File,Please check Log file!"));
    if (!QFileInfo::exists(backup)) return false;
    if (present) {
        // The damaged file is kept aside for a rescue by hand before the backup replaces it.
        const QString damaged =
            winpath::toNative(winpath::folderOf(ProgressFilePath(fileName)) +
                              fileName.left(fileName.size() - 4) + QStringLiteral("_Damaged.xml"));
        // QFile::copy() does not overwrite, so the copy of an earlier damaged file has to go
        // first. If the copy fails, the restore still goes on.
        QFile::remove(damaged);
        if (!QFile::copy(working, damaged)) logWarning(QStringLiteral("progress: could not keep ") + damaged);
    }
    QFile b(backup);
    if (!b.open(QIODevice::ReadOnly) || !saveFileAtomically(working, b.readAll())) {
        logError(QStringLiteral("progress: could not restore ") + working +
                 QStringLiteral(" from its backup"));
        return false;
    }
    logInfo(QStringLiteral("progress: restored ") + working + QStringLiteral(" from its backup"));
    // Parsed from the restored file. The backup needs no refresh, as both now hold the same bytes.
    return doc.load(working);
}

bool SaveXMLFile(const XmlDocument& doc, const QString& fileName) {
    const QString working = nativeOrEmpty(ProgressFilePath(fileName));
    // A document without a root is not written, so an empty one cannot replace the learner's file.
    if (working.isEmpty() || !doc.hasRoot()) {
        logWarning(QStringLiteral("progress: not saved, the document has no root element: ") + fileName);
        return false;
    }
    return doc.save(working);
}

// Cuts after each closing bracket and keeps it with its step, the form stepMatches() compares.
// Text after the last bracket is dropped, and a path without brackets gives no steps.
QStringList SplitXmlPath(const QString& path) {
    QStringList steps;
    int start = 0;
    for (int i = 0; i < path.size(); ++i) {
        if (path[i] == QLatin1Char('>')) {
            steps.append(path.mid(start, i - start + 1));
            start = i + 1;
        }
    }
    return steps;
}

// Reaches an element through the text inside it, so an empty element counts as not found.
bool MSXmlAction(const QList<XmlNode>& nodes, const QString& path, QString& value, int16_t code) {
    return walkText(nodes, path, value, code, false);
}

// Also accepts an empty last element, which lets a blank field be read or given its first text.
bool MSXmlActionNew(const QList<XmlNode>& nodes, const QString& path, QString& value, int16_t code) {
    return walkText(nodes, path, value, code, true);
}

// Looks for the record below the path's element first and then in the whole document, so one kept
// elsewhere is still found. False means a code without a field, an empty key, no such record or,
// when writing, a record with too few fields.
bool MSXmlActionWave(XmlDocument& doc, const QString& path, const QString& key, QString& value,
                     int16_t code) {
    const int field = fieldOfCode(code);
    if (field == 0 || key.isEmpty()) return false;
    XmlNode record;
    const XmlNode scope = findElement(doc, SplitXmlPath(path));
    if (!scope.isNull()) record = findRecord(scope.childNodes(), key);
    if (record.isNull()) record = findRecord(doc.childNodes(), key);
    if (record.isNull()) return false;
    const bool write = code == kXmlWriteField2 || code == kXmlWriteField3 || code == kXmlWriteField4;
    if (!write) {
        value = ReadRecordField(record.text(), field);
        return true;
    }
    bool ok = false;
    const QString updated = WriteRecordField(record.text(), field, value, &ok);
    if (!ok) return false;
    record.setText(updated);
    return true;
}

// Skips field - 1 commas and takes what lies before the next one, or the rest. In "k1,True,250"
// field 2 runs from 3 to the comma at 7 and gives "True"; field 3 starts at 8, finds no further
// comma and gives "250".
QString ReadRecordField(const QString& record, int field) {
    const QString text = field == 4 ? record + QLatin1Char(',') : record;
    int from = 0;
    for (int k = 1; k < field; ++k) {
        from = text.indexOf(QLatin1Char(','), from);
        if (from < 0) return {};
        ++from;
    }
    const int to = text.indexOf(QLatin1Char(','), from);
    return to < 0 ? text.mid(from) : text.mid(from, to - from);
}

QString WriteRecordField(const QString& record, int field, const QString& value, bool* ok) {
    *ok = false;
    // The added comma lets a fourth field join a record of three: "k1,True,250" with the value "5"
    // becomes "k1,True,250,5". Without it the third comma would not be found and the write would
    // fail.
    const QString text = field == 4 ? record + QLatin1Char(',') : record;
    int from = 0;
    for (int k = 1; k < field; ++k) {
        from = text.indexOf(QLatin1Char(','), from);
        if (from < 0) return {};
        ++from;
    }
    const int to = text.indexOf(QLatin1Char(','), from);
    // A comma always follows the value, and the next line takes it off at the end of the record:
    // setting field 3 of "k1,True,250" to "300" passes through "k1,True,300,".
    QString updated = text.left(from) + value + QLatin1Char(',') + (to < 0 ? QString() : text.mid(to + 1));
    if (updated.endsWith(QLatin1Char(','))) updated.chop(1);
    *ok = true;
    return updated;
}

namespace {

char16_t codeUnit(QChar c) {
    return c.unicode();
}
char16_t codeUnit(char c) {
    // Going through uchar keeps bytes above 127 from being sign-extended as they widen.
    return uchar(c);
}

// Only ASCII digits count, so UTF-8 bytes read as the characters they encode.
template <typename View>
qint64 leadingNumber(View text) {
    // Skips blanks, takes one sign and then digits up to the first other character: " 1500ms"
    // gives 1500, and "abc" or an empty text gives 0.
    auto at = [&](qsizetype i) { return codeUnit(text[i]); };
    qsizetype i = 0;
    while (i < text.size() && (at(i) == u' ' || at(i) == u'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (at(i) == u'-' || at(i) == u'+')) negative = at(i++) == u'-';
    qint64 n = 0;
    // The bound rules out overflow: n is below 2^52 before a step and so at most about 4.5e16
    // after it, well within 64 bits. Digits beyond that are left unread.
    while (i < text.size() && at(i) >= u'0' && at(i) <= u'9' && n < (qint64(1) << 52))
        n = n * 10 + (at(i++) - u'0');
    return negative ? -n : n;
}

}  // namespace

qint64 LeadingNumber(QStringView text) {
    return leadingNumber(text);
}

qint64 LeadingNumberUtf8(QUtf8StringView text) {
    return leadingNumber(text);
}

// A blank takes the place of the sign when the number is not negative: 250 becomes " 250".
// LeadingNumber() skips the blank when the text is read back.
QString SignedNumberText(qint64 value) {
    return value >= 0 ? QLatin1Char(' ') + QString::number(value) : QString::number(value);
}

QString UnitPath(const QString& unitCode) {
    // The code's first character is dropped: "U12" leads to the tag Unit12 under the root.
    return edition().gProgressRootTag + QStringLiteral("<Unit") + unitCode.mid(1) + QLatin1Char('>');
}

void SaveExerciseResults(const QString& unitCode, const QVector<ExerciseResult>& results) {
    if (!recording() || results.isEmpty()) return;
    const QString& file = edition().gProgressFile;
    XmlDocument doc;
    if (!LoadXMLFile(doc, file)) return;
    // The counts are written as one text such as "8,1,1", in the element that the result's key
    // adds to the unit's path. Saving after each result keeps those already written if a later key
    // is not found.
    for (const ExerciseResult& r : results) {
        QString value = QStringLiteral("%1,%2,%3").arg(r.Correct).arg(r.Wrong).arg(r.Unanswered);
        if (MSXmlAction(doc.childNodes(), UnitPath(unitCode) + r.Key.trimmed(), value, kXmlWriteTrimmed))
            SaveXMLFile(doc, file);
        else
            debugMessage(QStringLiteral("Error writing XML File"));
    }
}

void ResetExerciseResults(const QString& unitCode, const QStringList& keys) {
    if (!recording()) return;
    const QString& file = edition().gProgressFile;
    // Tested before loading, because LoadXMLFile() would otherwise bring in a template or a backup
    // just to reset it.
    if (!FileExists(ProgressFilePath(file))) return;
    XmlDocument doc;
    if (!LoadXMLFile(doc, file)) return;
    for (const QString& key : keys) {
        // Zeros and not an empty text: MSXmlAction() finds an element by the text in it and would
        // miss an emptied one the next time.
        QString value = QStringLiteral("0,0,0");
        if (MSXmlAction(doc.childNodes(), UnitPath(unitCode) + key.trimmed(), value, kXmlWriteTrimmed))
            SaveXMLFile(doc, file);
    }
}

void SaveSoundClicked(const QString& unitCode, const QString& soundName) {
    const QString name = soundName.trimmed();
    if (!editionTraits().packSeries || !recording() || name.isEmpty()) return;
    const QString& file = edition().gProgressFile;
    XmlDocument doc;
    if (!LoadXMLFile(doc, file)) return;
    QString value = QStringLiteral("True");
    // Field 2 is the mark that the sound was clicked. A sound without a record is passed over, and
    // the document is then not saved.
    if (MSXmlActionWave(doc, UnitPath(unitCode), name, value, kXmlWriteField2)) SaveXMLFile(doc, file);
}

void AddListenedTime(const QString& unitCode, const QString& soundName, int32_t milliseconds) {
    const QString name = soundName.trimmed();
    if (!editionTraits().packSeries || !recording() || name.isEmpty()) return;
    const QString& file = edition().gProgressFile;
    XmlDocument doc;
    if (!LoadXMLFile(doc, file)) return;
    QString value;
    if (!MSXmlActionWave(doc, UnitPath(unitCode), name, value, kXmlReadField3)) {
        debugMessage(QStringLiteral("Error Reading XML File"));
        return;
    }
    // An empty or non-numeric field counts as 0. A stored " 1200" and 300 more milliseconds give "
    // 1500".
    value = SignedNumberText(LeadingNumber(value) + milliseconds);
    // A record without a third field reads as empty above and is caught only here.
    if (!MSXmlActionWave(doc, UnitPath(unitCode), name, value, kXmlWriteField3)) {
        logWarning(QStringLiteral("progress: Error writing XML File for ") + name);
        ShowPlainMessage(QStringLiteral("Error writing XML File"));
        return;
    }
    SaveXMLFile(doc, file);
}

// Turns every bit over, so a second pass gives the bytes back: 0x3C becomes 0xC3 and 0xC3 becomes
// 0x3C. Export and import can therefore share it.
QByteArray ComplementBytes(const QByteArray& bytes) {
    QByteArray out(bytes.size(), '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i) out[i] = char(255 - uchar(bytes[i]));
    return out;
}

bool ImportProgressFile(XmlDocument& doc, const QString& apcNativePath) {
    QFile in(apcNativePath);
    if (!in.open(QIODevice::ReadOnly)) {
        logWarning(QStringLiteral("progress: cannot open the export ") + apcNativePath);
        doc.loadBytes({});
        return false;
    }
    // The decoded text goes through one file in the temporary folder, replaced at each import, and
    // doc is loaded from there. The learner's own document is not touched here.
    const QString copy = winpath::toNative(GetTempFolder() + QStringLiteral("importedxmlFile.xml"));
    QFile::remove(copy);
    const QByteArray decoded = ComplementBytes(in.readAll());
    if (!saveFileAtomically(copy, decoded)) return false;
    if (!doc.load(copy)) {
        logWarning(QStringLiteral("progress: the export %1 holds no document: %2")
                       .arg(apcNativePath, doc.errorText()));
        return false;
    }
    return true;
}

QString ImportedRootTag(const XmlDocument& doc) {
    const XmlNode root = doc.documentElement();
    // The name is put in brackets, the form a path's steps have; a document without a root gives
    // an empty string.
    return root.isNull() ? QString() : QLatin1Char('<') + root.nodeName() + QLatin1Char('>');
}

// Exports the bytes on disk, so a change not yet saved is not in the export. A document that is
// missing, unreadable or empty gives NoDocument, and the target is not written.
ExportResult ExportProgressFile(const QString& targetNativePath) {
    const QString working = nativeOrEmpty(ProgressFilePath(edition().gProgressFile));
    QFile f(working);
    if (working.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        logWarning(QStringLiteral("progress: nothing to export, no progress document ") + working);
        return ExportResult::NoDocument;
    }
    const QByteArray bytes = f.readAll();
    if (bytes.isEmpty()) return ExportResult::NoDocument;
    return saveFileAtomically(targetNativePath, ComplementBytes(bytes)) ? ExportResult::Written
                                                                        : ExportResult::WriteFailed;
}

// The recorder's methods pass on to the free functions of the same names; without tamsel:: the
// call would find the members instead. The unit code is asked for at each call and so follows the
// current unit, and it is empty when no m_unitCode is set.
void ProgressStoreRecorder::SaveExerciseResults(const QVector<ExerciseResult>& results) {
    tamsel::SaveExerciseResults(m_unitCode ? m_unitCode() : QString(), results);
}
void ProgressStoreRecorder::ResetExerciseResults(const QStringList& keys) {
    tamsel::ResetExerciseResults(m_unitCode ? m_unitCode() : QString(), keys);
}
void ProgressStoreRecorder::SaveSoundClicked(const QString& soundName) {
    tamsel::SaveSoundClicked(m_unitCode ? m_unitCode() : QString(), soundName);
}
void ProgressStoreRecorder::AddListenedTime(const QString& soundName, int32_t milliseconds) {
    tamsel::AddListenedTime(m_unitCode ? m_unitCode() : QString(), soundName, milliseconds);
}

}  // namespace tamsel
