#pragma once
// Loading and saving a page's object files and the per-type defaults.
//
// A page is made of layers of object files named page name & "." & kind:
// "Con" (content) and "Can" (answer key) are members of the object-file
// archive (loose files in author mode), "var" (the learner's own objects) and
// "Cav" (the learner's answers) live in the user folder. Each file is a run of
// 1,244-byte records with no header; a trailing partial record is ignored.
//
// Invariants kept on load: a record whose FileType is not the kind of the file
// it came from is dropped (saving would otherwise move it into another file),
// and so is a record whose file or picture names would climb out of their
// folder. Saving writes the learner kinds (content kinds only in author mode)
// through saveFileAtomically, never over a read-only file.
//
// The layers read lately are kept as parsed, each with the bytes it was
// parsed from (kParsedLayers of them, holding kParsedBytes of bytes and
// records at most): a layer read
// again is taken from there only when its file holds those very bytes, byte
// for byte, so a file changed on disk or saved by the program is parsed anew.
// Its records get fresh serials, as records read from the file would. A
// layer read from a file (the learner's, or the author's) also keeps the
// identity and times its file had when read: while the file shows them
// still, and neither its contents nor its times had changed for two seconds
// when it was read, the layer is taken without reading the file again (any
// write since gives it other times; one within the clock tick of the read
// could not show, hence the two seconds). That holds only on a file system
// that keeps the change time honestly (FileStamp::settled: ext4, xfs, btrfs,
// tmpfs, f2fs); on FAT, FUSE or a network mount the file is read every time,
// and its bytes decide whether the kept records serve.
//
// "param1.def" holds the default record of object types 0..29 (30 records,
// 37,320 bytes); DefaultObjects has 31 elements, the last never stored.
#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>

#include "platform/filestamp.h"
#include "viewer/pageobject.h"

namespace tamsel {

// Where the page files are; the page window wires it to the path manager and
// the archive extractors, tests to a folder.
class PageFileLocator {
public:
    virtual ~PageFileLocator() = default;
    // Native path of a file by its name, as the path manager places it by its
    // extension ("var", "Cav", "DEF" in the user folder; "Con", "Can" in the
    // content folder of author mode).
    virtual QString resolve(const QString& fileName) = 0;
    // The file's path as the path manager names it, with "/" separators,
    // before its letter case is matched on disk: a file standing there in
    // exactly that case is the one resolve gives (the exact name always
    // wins). This one gives resolve's own path.
    virtual QString resolveAsNamed(const QString& fileName) { return resolve(fileName); }
    // resolve's path for a file whose resolveAsNamed path is asNamed (found
    // in the same change, the settings unchanged since). This one resolves
    // the name again; a locator that can take it from asNamed does so.
    virtual QString resolveNamed(const QString& fileName, const QString& asNamed) {
        (void)asNamed;
        return resolve(fileName);
    }
    // resolve and resolveNamed, telling as well when the file is known to be
    // missing without looking for it again (then it is not opened). These
    // ones never know it.
    virtual QString resolve(const QString& fileName, bool* missing) {
        *missing = false;
        return resolve(fileName);
    }
    virtual QString resolveNamed(const QString& fileName, const QString& asNamed, bool* missing) {
        *missing = false;
        return resolveNamed(fileName, asNamed);
    }
    // Extracts an object-file member into the temporary file tempName and
    // returns its native path; empty when the archive has no such member.
    virtual QString extractObjectMember(const QString& memberName, const QString& tempName) = 0;
    // The bytes of an object-file member; false when the archive has no such
    // member or it cannot be read. This one goes through extractObjectMember
    // and removes the temporary file; a locator that can read the archive in
    // memory does so instead.
    virtual bool readObjectMember(const QString& memberName, const QString& tempName, QByteArray* data);
};

struct PageLoadOptions {
    bool designMode = false;
    bool ravelinPack = false;
};

struct PageLoadResult {
    QVector<PageObject> objects;
    bool contentReadOnly = false;  // author mode: a content file has the read-only attribute
    int droppedRecords = 0;
};

// The list indexes of the page's answer boxes in tab order: by Top, then by
// Left (descending in edition 22).
QVector<int> textBoxTabOrder(const QVector<PageObject>& objects, bool leftDescending);

class PageFiles {
public:
    // At most this many layers are kept parsed, holding at most this many
    // bytes between them (their files' bytes and their records).
    static constexpr int kParsedLayers = 8;
    static constexpr qsizetype kParsedBytes = 32 * 1024 * 1024;
    static constexpr int kDefaultObjectCount = 31;
    static constexpr int kStoredDefaults = 30;
    static const char* const kDefaultsFileName;  // "param1.def"

    explicit PageFiles(PageFileLocator& locator);

    PageLoadResult load(const QString& pageName, const QVector<int>& layers, const PageLoadOptions& options);
    // The size of the learner's layer of the page ("var") the next load will
    // read from its file; 0 when there is none, or when the load will take it
    // as kept without reading it. The path found is kept for that load, and
    // so is what the question found there: a file missing, or unchanged since
    // its kept layer was read, is not looked at again by the load unless a
    // save came between (one look at the file per change).
    qint64 learnerLayerBytes(const QString& pageName, const PageLoadOptions& options);

    // Writes the kinds of layers (from last to first) that may be written.
    // Returns false when a file could not be written or was read-only.
    bool save(const QString& pageName, const QVector<int>& layers, const QVector<PageObject>& objects,
              bool designMode);
    // When the last save of a page could not be written, writes it again
    // (objects: that page's, still on screen) and tells a failure again, even
    // when one was told already: the page is being left or its window closed,
    // and what was not saved is lost then. Nothing to do: true.
    bool saveAgainIfUnsaved(const QVector<PageObject>& objects, bool designMode);
    bool hasUnsavedPage() const { return !m_unsavedPage.isEmpty(); }

    // "param1.def" into / out of defaults (resized to 31 when smaller).
    bool readDefaults(QVector<PageObject>& defaults);
    bool writeDefaults(const QVector<PageObject>& defaults);

    // Called once per PageFiles when a learner file is found read-only
    // outside author mode; in author mode for every refused file.
    void setReadOnlyWarning(std::function<void(const QString& path, bool designMode)> warn) {
        m_warnReadOnly = std::move(warn);
    }
    // Called once per PageFiles when a page file could not be written (a
    // full or read-only disk) with the system's reason; the log has each one.
    void setSaveFailureWarning(std::function<void(const QString& path, const QString& reason)> warn) {
        m_warnSaveFailed = std::move(warn);
    }

private:
    // The file a layer was read from as the read saw it; trusted only when it
    // had not been modified for a while then.
    struct LayerFile {
        QByteArray path;  // native, as the system takes it
        FileStamp stamp;
        bool readOnly = false;
        bool trusted = false;  // settled when read
    };
    // A layer's records as the load keeps them (the filter applied), and the
    // bytes and options they came from.
    struct ParsedLayer {
        QString fileName;
        int kind = 0;
        bool designMode = false;
        bool ravelinPack = false;
        QByteArray bytes;
        QVector<PageObject> records;
        int dropped = 0;
        qsizetype weight = 0;  // the memory it holds, counted when it is parsed
        LayerFile file;        // a layer read from a file
    };
    // A layer's records made while its file is read, a run of bytes at a
    // time, unless the bytes are those of the layer kept for it.
    class LayerReading;
    // The layer of data (the file's bytes, in m_layerBytes): kept from an
    // earlier load of the same bytes, or parsed now (or while it was read,
    // by `reading`) and kept.
    const ParsedLayer& parsedLayer(const QString& fileName, int kind, const PageLoadOptions& options,
                                   LayerReading& reading, LayerFile file);
    QVector<ParsedLayer>::iterator keptLayer(const QString& fileName, int kind,
                                             const PageLoadOptions& options);
    // The kept layer of a file that shows the identity and times it was read
    // with (moved to the most recently used); null when there is none.
    // asNamed: the file's resolveAsNamed path when it was found in this change.
    const ParsedLayer* unchangedLayer(const QString& fileName, int kind, const PageLoadOptions& options,
                                      const QString* asNamed = nullptr);

    // The layer the question before this load found unchanged, taken on its look.
    const ParsedLayer* questionedLayer(const QString& fileName, int kind, const PageLoadOptions& options);

    void clearAhead();
    bool readLayer(const QString& fileName, int kind, const PageLoadOptions& options, QByteArray* data,
                   bool* readOnly, LayerReading* reading, LayerFile* file, const ParsedLayer** unchanged);
    // The layer's member of the course's object-file archive.
    bool readArchiveLayer(const QString& fileName, int kind, QByteArray* data);

    PageFileLocator& m_locator;
    // A file's path found ahead of the load that reads it (learnerLayerBytes):
    // as named, and resolved when the question needed it. The load looks at
    // a file found there again; only the name's place is not worked out
    // twice, and a file its folder's listing showed missing is not looked for.
    QString m_aheadName;
    QString m_aheadAsNamed;
    QString m_aheadPath;
    bool m_aheadResolved = false;
    // The question found no file at the path (its folder's kept listing has
    // none), and nothing was saved since: the load does not look for it again.
    bool m_aheadMissing = false;
    // The question found the file still the one its kept layer was read
    // from, and nothing was saved since: the load takes that layer on the
    // question's look (its identity and times as the question saw them).
    bool m_aheadUnchanged = false;
    FileStamp m_aheadStamp;
    // The bytes of the layer being read, kept from one load to the next: a
    // page of many notes reads into memory already in use, not fresh pages.
    QByteArray m_layerBytes;
    QVector<ParsedLayer> m_parsed;  // the most recently used last
    ParsedLayer m_passing;          // one too large to keep, for the load at hand
    std::function<void(const QString&, bool)> m_warnReadOnly;
    bool m_readOnlyWarned = false;
    std::function<void(const QString&, const QString&)> m_warnSaveFailed;
    bool m_saveFailureWarned = false;
    // The page whose last save could not be written, and its layers.
    QString m_unsavedPage;
    QVector<int> m_unsavedLayers;
};

}  // namespace tamsel
