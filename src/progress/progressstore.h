#pragma once
// The learner's progress document: one XML file per user and edition (the
// edition's gProgressFile in the user's folder, root element gProgressRootTag)
// holding per unit and page the exercise records "correct,wrong,unanswered",
// the sound records "name,clicked,listened ms,duration ms" and the profile
// under <Info>. Paths address elements as "<Root><Unit03><L2><Exercise2>";
// element names match without regard to case.
//
// The store keeps nothing between calls: every operation loads the whole
// document, changes one text and saves it whole. Every good load copies the
// working file to "<name>_Back.xml"; a working file that fails to load is put
// aside as "<name>_Damaged.xml", replaced by the backup and loaded again.
// Editions without a progress file (gProgressRootTag empty) record nothing.
//
// Invariants: a document without its root element is never saved, so a
// failed load cannot overwrite a file; a sound record is found by its first
// field exactly (the current unit first, then the whole document).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUtf8StringView>

#include <cstdint>
#include <functional>
#include <future>
#include <memory>

#include "core/progressrecorder.h"
#include "platform/xmldocument.h"

namespace tamsel {

// Action codes of the walkers.
enum XmlActionCode : int16_t {
    kXmlRead = 0,
    kXmlReadField2 = 1,
    kXmlWriteField2 = 2,
    kXmlReadField3 = 4,
    kXmlWriteField3 = 5,
    kXmlReadField4 = 7,
    kXmlWriteField4 = 8,
    kXmlWriteTrimmed = 10,
};

// Windows-style paths of the working document and its backup in the current
// user's folder; empty when they cannot be formed.
QString ProgressFilePath(const QString& fileName);
QString ProgressBackupPath(const QString& fileName);
// The edition's template of the document, shipped in the program folder's
// "res\xml" (native path; empty for an unsafe name).
QString ProgressTemplatePath(const QString& fileName);

// The backup a load leaves to its caller: the bytes the document was read
// from and the backup's path (empty when the backup held them already).
struct PendingBackup {
    QString path;
    QByteArray bytes;
    // A write begun by writeInBackground; write() and the destructor wait for it.
    std::future<bool> writing;
    bool pending() const { return !path.isEmpty(); }
    // Writes it, once (after a write begun in the background has ended);
    // false when that failed (logged).
    bool write();
    // Begins the write, once, on a thread of its own: the window that shows
    // the document is not kept from its events by the write's flushes.
    void writeInBackground();
};

// The working document read and parsed ahead of its load, on a thread of
// the application's pool: a window that shows the document begins it before
// it builds itself. A load that comes before a thread has begun the read
// reads the file itself. The load takes what it read only while the file is still the one
// it read (the same file, size and times), and reads the file itself
// otherwise, as it does when the read ahead found no regular file there or
// no tree in it.
class ProgressReadAhead {
public:
    explicit ProgressReadAhead(const QString& fileName);
    ~ProgressReadAhead();  // waits for the read
    ProgressReadAhead(const ProgressReadAhead&) = delete;
    ProgressReadAhead& operator=(const ProgressReadAhead&) = delete;

    // Hands over the tree and bytes read of `nativePath`, once; false when
    // there are none or the file has changed since.
    bool take(const QString& nativePath, XmlDocument& doc, QByteArray& bytes);

private:
    struct Read;
    std::shared_ptr<Read> m_read;  // shared with the pool's task
};

// Loads the working document (see the header); true when the document holds
// a tree. The backup of a good load is written at once, or, given `later`,
// handed there for the caller to write (a window writes it once it is on
// screen: the backup holds the bytes read either way). Given `ahead`, the
// file is read from there when it still holds what was read.
bool LoadXMLFile(XmlDocument& doc, const QString& fileName, PendingBackup* later = nullptr,
                 ProgressReadAhead* ahead = nullptr);
// Saves the document over the working file; false without a root element.
bool SaveXMLFile(const XmlDocument& doc, const QString& fileName);

// A path cut after every ">" ("<A><B>" -> "<A>", "<B>"); text after the last ">" is ignored.
QStringList SplitXmlPath(const QString& path);

// Reads (code 0) or writes trimmed (code 10) the text at the path. An element
// whose text is empty is not found.
bool MSXmlAction(const QList<XmlNode>& nodes, const QString& path, QString& value, int16_t code);
// As MSXmlAction, and also finds an empty element named by the path's last step.
bool MSXmlActionNew(const QList<XmlNode>& nodes, const QString& path, QString& value, int16_t code);
// Reads or writes one field of the sound record whose first field is the key:
// first among the records below the path, then anywhere in the document.
bool MSXmlActionWave(XmlDocument& doc, const QString& path, const QString& key, QString& value, int16_t code);

// Field k (from 1) of a comma-separated record; the write gives the new record
// or an empty text when the record has too few fields.
QString ReadRecordField(const QString& record, int field);
QString WriteRecordField(const QString& record, int field, const QString& value, bool* ok);
// The leading number of a text (leading blanks skipped; none: 0).
qint64 LeadingNumber(QStringView text);
inline qint64 LeadingNumber(const QString& text) {
    return LeadingNumber(QStringView(text));
}
// The same read straight from a document's UTF-8 bytes.
qint64 LeadingNumberUtf8(QUtf8StringView text);
// A number with a blank before it when not negative (" 3500").
QString SignedNumberText(qint64 value);

// The root tag and "<UnitNN>" of a unit ("U03").
QString UnitPath(const QString& unitCode);

// What the page window records, below the unit the learner is in.
void SaveExerciseResults(const QString& unitCode, const QVector<ExerciseResult>& results);
void ResetExerciseResults(const QString& unitCode, const QStringList& keys);
void SaveSoundClicked(const QString& unitCode, const QString& soundName);
void AddListenedTime(const QString& unitCode, const QString& soundName, int32_t milliseconds);

// An ".apc" export is the working file with every byte complemented.
QByteArray ComplementBytes(const QByteArray& bytes);
// Writes the decoded ".apc" as "importedxmlFile.xml" in the temporary folder
// and loads it; true when it holds a document.
bool ImportProgressFile(XmlDocument& doc, const QString& apcNativePath);
// The root tag of an imported document, from its document element ("<Root>").
QString ImportedRootTag(const XmlDocument& doc);

enum class ExportResult { Written, NoDocument, WriteFailed };
// Complements the working document into the target file (replaced whole).
// Without a working document nothing is written.
ExportResult ExportProgressFile(const QString& targetNativePath);

// The recorder the page window is given; unitCode names the unit the
// learner is in when a record is written.
class ProgressStoreRecorder : public ProgressRecorder {
public:
    explicit ProgressStoreRecorder(std::function<QString()> unitCode) : m_unitCode(std::move(unitCode)) {}
    void SaveExerciseResults(const QVector<ExerciseResult>& results) override;
    void ResetExerciseResults(const QStringList& keys) override;
    void SaveSoundClicked(const QString& soundName) override;
    void AddListenedTime(const QString& soundName, int32_t milliseconds) override;

private:
    std::function<QString()> m_unitCode;
};

}  // namespace tamsel
