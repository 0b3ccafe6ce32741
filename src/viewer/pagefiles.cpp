#include "viewer/pagefiles.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <utility>

#include <sys/stat.h>

#include "platform/atomicsave.h"
#include "platform/boundedread.h"
#include "platform/logger.h"
#include "platform/winpath.h"

namespace tamsel {

const char* const PageFiles::kDefaultsFileName = "param1.def";

namespace {

QString nameOf(const QString& field) {
    // A field never written (NULs) or blank names nothing: no copy made.
    if (isUnwrittenField(field)) return {};
    if (std::all_of(field.cbegin(), field.cend(),
                    [](QChar c) { return c.isNull() || c == QLatin1Char(' '); }))
        return {};
    QString s = field;
    s.remove(QChar(0));
    return trimmed(s);
}

bool safeName(const QString& field) {
    const QString name = nameOf(field);
    return name.isEmpty() || winpath::isSafeRelative(name);
}

bool isWebAddress(const QString& text) {
    static const char* const kSchemes[] = {"http://", "https://", "mailto:"};
    for (const char* scheme : kSchemes)
        if (text.startsWith(QLatin1String(scheme), Qt::CaseInsensitive)) return true;
    return false;
}

// The owner's write bit plays the read-only attribute (root may write anyway).
bool isReadOnly(const QFileInfo& info) {
    return !(info.permissions() & QFile::WriteOwner);
}

// Larger files are read as they come, into a buffer of their own.
constexpr qint64 kLargestPageFile = 16 * 1024 * 1024;
// A learner's own notes are read whatever their size, as they were written
// (refusing them would let the next save of the page write over them).
constexpr qint64 kLargestLearnerFile = qint64(1) << 31;
bool readFile(const QString& path, QByteArray* data) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const qint64 size = f.size();
    if (size <= 0 || size > kLargestPageFile) {
        *data = f.readAll();
        return true;
    }
    // Into the caller's buffer when it is large enough (a page change reads
    // the learner's file into the one it read the last page's into).
    data->resize(size);
    return f.read(data->data(), size) == size;
}

}  // namespace

namespace {

// How a field names a file.
enum class NameUse {
    File,              // the whole trimmed field
    FileOrWebAddress,  // a file, or a web address that never reaches a path
    FileBeforeColon,   // the part before the first ":"
};

struct NameField {
    bool (*appliesTo)(const PageObject&);
    const QString& (*field)(const PageObject&);
    NameUse use;
};

bool isType(const PageObject& o, std::initializer_list<int> types) {
    return std::find(types.begin(), types.end(), o.Type) != types.end();
}

// Every field that reaches a path, by object type. The icon names are looked
// up in the picture library, never as files, but a name that climbs is never
// a valid picture name either; Sound HL and CheckBox keep other data there.
constexpr NameField kNameFields[] = {
    {[](const PageObject& o) {
         return isType(o, {OTSound, OTMovie, OTRecord, OTMessage, OTPicture});
     },
     [](const PageObject& o) -> const QString& { return o.Text; }, NameUse::File},
    {[](const PageObject& o) { return o.Type == OTMovie; },
     [](const PageObject& o) -> const QString& { return o.Picmask; }, NameUse::File},
    {[](const PageObject& o) {
         return isType(o, {OTHyperlink, OTHyperlinkIcon});
     },
     [](const PageObject& o) -> const QString& { return o.Text; }, NameUse::FileOrWebAddress},
    {[](const PageObject& o) { return o.Type == OTSoundHyperlink && !o.isScriptLine(); },
     [](const PageObject& o) -> const QString& { return o.Text; }, NameUse::File},
    {[](const PageObject& o) { return o.isScriptLine(); },
     [](const PageObject& o) -> const QString& { return o.PicID; }, NameUse::File},
    {[](const PageObject& o) { return o.isScriptLine(); },
     [](const PageObject& o) -> const QString& { return o.Font.FontName; }, NameUse::File},
    {[](const PageObject& o) { return o.Type == OTRolePlay; },
     [](const PageObject& o) -> const QString& { return o.Text; }, NameUse::FileBeforeColon},
    {[](const PageObject& o) {
         return !isType(o, {OTSoundHyperlink, OTCheckBox});
     },
     [](const PageObject& o) -> const QString& { return o.PicID; }, NameUse::File},
    {[](const PageObject& o) {
         return !isType(o, {OTSoundHyperlink, OTCheckBox});
     },
     [](const PageObject& o) -> const QString& { return o.PicMove; }, NameUse::File},
    {[](const PageObject& o) {
         return !isType(o, {OTSoundHyperlink, OTCheckBox});
     },
     [](const PageObject& o) -> const QString& { return o.PicDown; }, NameUse::File},
};

bool isSafeName(const QString& field, NameUse use) {
    const QString name = nameOf(field);
    switch (use) {
        case NameUse::FileOrWebAddress:
            return isWebAddress(name) || safeName(name);
        case NameUse::FileBeforeColon:
            return safeName(name.section(QLatin1Char(':'), 0, 0));
        case NameUse::File:
            break;
    }
    return safeName(name);
}

}  // namespace

bool hasSafeFileNames(const PageObject& o) {
    // A field never written names nothing: most of a learner's note is such
    // fields, passed without making a name of them.
    for (const NameField& f : kNameFields)
        if (f.appliesTo(o) && !isUnwrittenField(f.field(o)) && !isSafeName(f.field(o), f.use)) return false;
    return true;
}

QVector<int> textBoxTabOrder(const QVector<PageObject>& objects, bool leftDescending) {
    QVector<int> order;
    for (int i = 0; i < objects.size(); ++i)
        if (objects[i].Type == OTTextbox) order.append(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const PageObject& x = objects[a];
        const PageObject& y = objects[b];
        if (x.Top != y.Top) return x.Top < y.Top;
        return leftDescending ? x.Left > y.Left : x.Left < y.Left;
    });
    return order;
}

PageFiles::PageFiles(PageFileLocator& locator) : m_locator(locator) {}

bool PageFileLocator::readObjectMember(const QString& memberName, const QString& tempName, QByteArray* data) {
    const QString path = extractObjectMember(memberName, tempName);
    if (path.isEmpty()) return false;
    const bool read = readFile(path, data);
    if (!read) logWarning(QStringLiteral("page file %1 could not be read").arg(path));
    QFile::remove(path);
    return read;
}

const PageFiles::ParsedLayer* PageFiles::unchangedLayer(const QString& fileName, int kind,
                                                        const PageLoadOptions& options,
                                                        const QString* asNamed) {
    const auto kept = keptLayer(fileName, kind, options);
    if (kept == m_parsed.end() || !kept->file.trusted) return nullptr;
    const LayerFile& f = kept->file;
    // Read from the path exactly as named: while a file stands there, it is
    // the one the name resolves to, so the case-blind look-up is not needed.
    const QByteArray native = QFile::encodeName(asNamed ? *asNamed : m_locator.resolveAsNamed(fileName));
    struct stat st;
    if (native.isEmpty() || native != f.path || ::stat(native.constData(), &st) != 0 ||
        !S_ISREG(st.st_mode) || !(FileStamp::of(st) == f.stamp) || !(st.st_mode & S_IWUSR) != f.readOnly)
        return nullptr;
    std::rotate(kept, kept + 1, m_parsed.end());
    return &m_parsed.last();
}

const PageFiles::ParsedLayer* PageFiles::questionedLayer(const QString& fileName, int kind,
                                                         const PageLoadOptions& options) {
    // The layer the question found unchanged, unless it has gone from the
    // kept ones since (or another took its place): then the file is looked at.
    const auto kept = keptLayer(fileName, kind, options);
    if (kept == m_parsed.end() || !kept->file.trusted || !(kept->file.stamp == m_aheadStamp))
        return unchangedLayer(fileName, kind, options, &m_aheadAsNamed);
    std::rotate(kept, kept + 1, m_parsed.end());
    return &m_parsed.last();
}

// Reads a layer's records from its bytes as they come, keeping those a page
// shows (a record of another kind of file, or naming a file outside its
// folder, is dropped).
class PageFiles::LayerReading {
public:
    // kept: the layer kept for this file, if any: while the bytes coming are
    // its bytes, nothing is parsed.
    LayerReading(const QString& fileName, int kind, const PageLoadOptions& options, const ParsedLayer* kept)
        : m_kept(kept), m_same(kept != nullptr), m_options(options) {
        m_layer.fileName = fileName;
        m_layer.kind = kind;
        m_layer.designMode = options.designMode;
        m_layer.ravelinPack = options.ravelinPack;
    }

    // The kept layer's bytes, which the file's are compared with as they are read.
    const QByteArray* keptBytes() const { return m_kept ? &m_kept->bytes : nullptr; }
    // The read found the file's bytes, all of them, to be the kept layer's
    // (it wrote none of them into the buffer).
    void readAsKept() { m_readAsKept = m_kept != nullptr; }

    // The first `done` bytes of `bytes` are read.
    void arrived(const QByteArray& bytes, qint64 done) {
        m_told = true;
        if (m_same) {
            const QByteArray& kept = m_kept->bytes;
            m_same = done <= kept.size() &&
                     std::memcmp(kept.constData() + m_compared, bytes.constData() + m_compared,
                                 size_t(done - m_compared)) == 0;
            m_compared = done;
            if (m_same) return;
        }
        parse(bytes, done);
    }
    // Whether the file read, `bytes`, is the kept layer's bytes.
    bool isKept(const QByteArray& bytes) const {
        if (!m_kept) return false;
        if (m_readAsKept) return true;
        if (!m_told) return m_kept->bytes == bytes;  // read whole, not told
        return m_same && m_compared == bytes.size() && bytes.size() == m_kept->bytes.size();
    }
    // The layer of the file read, `bytes`: what was not parsed as it came is parsed now.
    ParsedLayer finish(QByteArray bytes) {
        if (bytes.size() % PageObject::kRecordSize != 0)
            logWarning(
                QStringLiteral("page file %1 ends in a partial record; it is ignored").arg(m_layer.fileName));
        parse(bytes, bytes.size());
        m_layer.bytes = std::move(bytes);
        return std::move(m_layer);
    }

private:
    void parse(const QByteArray& bytes, qint64 done) {
        constexpr int kSize = PageObject::kRecordSize;
        const qsizetype whole = done / kSize;
        if (whole <= m_parsed) return;
        m_layer.records.reserve(bytes.size() / kSize);
        for (; m_parsed < whole; ++m_parsed) keep(m_reader.read(bytes, m_parsed * kSize));
    }
    void keep(PageObject&& o) {
        const QString& fileName = m_layer.fileName;
        const int kind = m_layer.kind;
        if (o.FileType != kind) {
            logWarning(QStringLiteral("%1: a record of kind %2 is not a %3 record; dropped")
                           .arg(fileName)
                           .arg(o.FileType)
                           .arg(pageFileExtension(kind)));
            ++m_layer.dropped;
            return;
        }
        if (!hasSafeFileNames(o)) {
            logWarning(QStringLiteral("%1: a record names a file outside its folder; dropped").arg(fileName));
            ++m_layer.dropped;
            return;
        }
        if (!m_options.designMode) {
            if (o.Type == OTSelectMode) return;
            if (m_options.ravelinPack && o.Type == OTMovie && nameOf(o.PicID) == QLatin1String("MovieI2"))
                return;
        }
        m_layer.records.append(std::move(o));
    }

    ParsedLayer m_layer;
    const ParsedLayer* m_kept;
    bool m_same;          // the bytes so far are the kept layer's
    bool m_told = false;  // told of the bytes as they came
    bool m_readAsKept = false;
    qint64 m_compared = 0;
    qsizetype m_parsed = 0;  // whole records read
    PageObjectReader m_reader;
    const PageLoadOptions& m_options;
};

// The bytes of one layer; false when the page has no such file or it cannot
// be read. A file whose kept layer it still is gives that layer (unchanged)
// and no bytes.
bool PageFiles::readLayer(const QString& fileName, int kind, const PageLoadOptions& options, QByteArray* data,
                          bool* readOnly, LayerReading* reading, LayerFile* file,
                          const ParsedLayer** unchanged) {
    *unchanged = nullptr;
    if (kind == PFVar || kind == PFCav || options.designMode) {
        const bool contentKind = kind == PFCon || kind == PFCan;
        const bool ahead = fileName == m_aheadName;
        // The question before the load looked at the file and found it
        // unchanged (and nothing was saved since): its look stands for the
        // load's. Otherwise the file is looked at now.
        if (const ParsedLayer* kept =
                ahead && m_aheadUnchanged
                    ? questionedLayer(fileName, kind, options)
                    : unchangedLayer(fileName, kind, options, ahead ? &m_aheadAsNamed : nullptr)) {
            if (contentKind && kept->file.readOnly) *readOnly = true;
            *unchanged = kept;
            return true;
        }
        bool missing = false;
        const QString path = !ahead            ? m_locator.resolve(fileName, &missing)
                             : m_aheadResolved ? std::exchange(m_aheadPath, {})
                                               : m_locator.resolveNamed(fileName, m_aheadAsNamed, &missing);
        if (ahead && m_aheadResolved) missing = m_aheadMissing;
        clearAhead();
        // The author's page without a content file of its own starts from the
        // course's: a save then writes the page's objects, never an empty list.
        if (missing || path.isEmpty()) return contentKind && readArchiveLayer(fileName, kind, data);
        RegularFileFacts facts;
        QString why;
        // A run at a time, each compared or parsed while its bytes are in the
        // processor's cache (a page of many notes is megabytes).
        constexpr qint64 kRun = 128 * 1024;
        const ReadProgress arrived = [reading](const QByteArray& bytes, qint64 done) {
            reading->arrived(bytes, done);
        };
        // A file read again unchanged is compared with its kept layer's bytes
        // as it comes, not copied out whole first.
        if (readRegularFileInChunks(path, kLargestLearnerFile, data, kRun, arrived, &why, &facts,
                                    reading->keptBytes())) {
            if (facts.asExpected) reading->readAsKept();
            if (contentKind && facts.readOnly) *readOnly = true;
            file->path = QFile::encodeName(path);
            file->stamp = facts.stamp;
            file->readOnly = facts.readOnly;
            file->trusted = facts.stamp.settled();
            return true;
        }
        if (facts.missing) return contentKind && readArchiveLayer(fileName, kind, data);
        logWarning(QStringLiteral("page file %1 could not be read: %2").arg(path, why));
        return false;
    }
    return readArchiveLayer(fileName, kind, data);
}

bool PageFiles::readArchiveLayer(const QString& fileName, int kind, QByteArray* data) {
    const QString tempName = QStringLiteral("Temp134~5.") + pageFileExtension(kind);
    return m_locator.readObjectMember(fileName, tempName, data) ||
           (fileName.size() > 12 && m_locator.readObjectMember(fileName.left(12), tempName, data));
}

QVector<PageFiles::ParsedLayer>::iterator PageFiles::keptLayer(const QString& fileName, int kind,
                                                               const PageLoadOptions& options) {
    return std::find_if(m_parsed.begin(), m_parsed.end(), [&](const ParsedLayer& l) {
        return l.kind == kind && l.designMode == options.designMode && l.ravelinPack == options.ravelinPack &&
               l.fileName == fileName;
    });
}

const PageFiles::ParsedLayer& PageFiles::parsedLayer(const QString& fileName, int kind,
                                                     const PageLoadOptions& options, LayerReading& reading,
                                                     LayerFile file) {
    const auto kept = keptLayer(fileName, kind, options);
    if (kept != m_parsed.end() && reading.isKept(m_layerBytes)) {
        kept->file = std::move(file);  // the file as this read saw it
        std::rotate(kept, kept + 1, m_parsed.end());
        return m_parsed.last();
    }
    // The file's bytes go with the layer; the next read takes the buffer of
    // the layer let go, if any, so that it reads into memory already in use.
    QByteArray recycled;
    if (kept != m_parsed.end()) {
        recycled = std::move(kept->bytes);
        m_parsed.erase(kept);
    }
    ParsedLayer layer = reading.finish(std::exchange(m_layerBytes, std::move(recycled)));
    layer.file = std::move(file);
    // What a kept layer holds: its file's bytes and its records with the
    // texts they hold alone (the fresh record's padding is shared by all).
    layer.weight = layer.bytes.size() + layer.records.size() * qsizetype(sizeof(PageObject));
    for (const PageObject& o : layer.records)
        for (const QString* s : {&o.Text, &o.PicID, &o.PicMove, &o.PicDown, &o.Picmask, &o.Font.FontName})
            if (s->isDetached()) layer.weight += s->capacity() * qsizetype(sizeof(QChar));
    m_parsed.append(std::move(layer));
    qsizetype held = 0;
    for (const ParsedLayer& l : m_parsed) held += l.weight;
    while (m_parsed.size() > 1 && (m_parsed.size() > kParsedLayers || held > kParsedBytes)) {
        held -= m_parsed.first().weight;
        if (m_layerBytes.isEmpty()) m_layerBytes = std::move(m_parsed.first().bytes);
        m_parsed.removeFirst();
    }
    // A layer larger than the bound is kept for this load only.
    if (held > kParsedBytes) {
        m_passing = std::move(m_parsed.last());
        m_parsed.removeLast();
        return m_passing;
    }
    m_passing = {};
    return m_parsed.last();
}

PageLoadResult PageFiles::load(const QString& pageName, const QVector<int>& layers,
                               const PageLoadOptions& options) {
    PageLoadResult result;
    for (int kind : layers) {
        const QString ext = pageFileExtension(kind);
        if (ext.isEmpty()) continue;
        const QString fileName = pageName + QLatin1Char('.') + ext;
        const auto kept = keptLayer(fileName, kind, options);
        LayerReading reading(fileName, kind, options, kept != m_parsed.end() ? &*kept : nullptr);
        LayerFile file;
        const ParsedLayer* unchanged = nullptr;
        if (!readLayer(fileName, kind, options, &m_layerBytes, &result.contentReadOnly, &reading, &file,
                       &unchanged))
            continue;
        // (A layer taken unchanged may have moved the kept ones: the reading is not used then.)
        const ParsedLayer& layer =
            unchanged ? *unchanged : parsedLayer(fileName, kind, options, reading, std::move(file));
        result.droppedRecords += layer.dropped;
        result.objects.reserve(result.objects.size() + layer.records.size());
        for (const PageObject& o : layer.records) {
            result.objects.append(o);
            renewSerial(result.objects.last());  // a record of this load, not of the last
        }
    }
    clearAhead();
    return result;
}

void PageFiles::clearAhead() {
    m_aheadName.clear();
    m_aheadAsNamed.clear();
    m_aheadPath.clear();
    m_aheadResolved = false;
    m_aheadMissing = false;
    m_aheadUnchanged = false;
}

qint64 PageFiles::learnerLayerBytes(const QString& pageName, const PageLoadOptions& options) {
    const QString fileName = pageName + QLatin1Char('.') + pageFileExtension(PFVar);
    // The path is kept for the load even when no file stands there yet: the
    // page left, saved before the load, writes to the same path.
    clearAhead();
    m_aheadName = fileName;
    m_aheadAsNamed = m_locator.resolveAsNamed(fileName);
    if (const ParsedLayer* kept = unchangedLayer(fileName, PFVar, options, &m_aheadAsNamed)) {
        m_aheadUnchanged = true;
        m_aheadStamp = kept->file.stamp;
        return 0;
    }
    m_aheadPath = m_locator.resolveNamed(fileName, m_aheadAsNamed, &m_aheadMissing);
    m_aheadResolved = true;
    if (m_aheadMissing) return 0;
    struct stat st;
    if (m_aheadPath.isEmpty() || ::stat(QFile::encodeName(m_aheadPath).constData(), &st) != 0 ||
        !S_ISREG(st.st_mode))
        return 0;
    return st.st_size;
}

bool PageFiles::saveAgainIfUnsaved(const QVector<PageObject>& objects, bool designMode) {
    if (m_unsavedPage.isEmpty()) return true;
    const QString page = std::exchange(m_unsavedPage, {});
    const QVector<int> layers = std::exchange(m_unsavedLayers, {});
    m_saveFailureWarned = false;  // told again: it is the last chance
    const bool ok = save(page, layers, objects, designMode);
    m_saveFailureWarned = true;
    m_unsavedPage.clear();  // whatever came of it, the page's work is no longer on screen
    m_unsavedLayers.clear();
    return ok;
}

bool PageFiles::save(const QString& pageName, const QVector<int>& layers, const QVector<PageObject>& objects,
                     bool designMode) {
    // The page left, saved before the load, may be the page asked about.
    m_aheadMissing = false;
    m_aheadUnchanged = false;
    bool ok = true;
    bool written = true;
    for (int i = layers.size() - 1; i >= 0; --i) {
        const int kind = layers[i];
        const bool learnerKind = kind == PFVar || kind == PFCav;
        const bool contentKind = kind == PFCon || kind == PFCan;
        if (!learnerKind && !(contentKind && designMode)) continue;
        const QString fileName = pageName + QLatin1Char('.') + pageFileExtension(kind);
        const QString path = m_locator.resolve(fileName);
        if (path.isEmpty()) {
            ok = false;
            continue;
        }
        QFileInfo info(path);
        if (info.exists() && isReadOnly(info)) {
            logWarning(QStringLiteral("%1 is read-only; not saved").arg(path));
            if (m_warnReadOnly && (designMode || !m_readOnlyWarned)) m_warnReadOnly(path, designMode);
            m_readOnlyWarned = true;
            ok = false;
            continue;
        }
        QByteArray data;
        for (const PageObject& o : objects)
            if (o.FileType == kind && !o.isDeleted()) o.appendTo(data);
        QString why;
        if (!saveFileAtomically(path, data, &why)) {
            ok = false;
            written = false;
            if (m_warnSaveFailed && !m_saveFailureWarned) {
                m_saveFailureWarned = true;
                m_warnSaveFailed(path, why);
            }
        }
    }
    if (!written) {
        m_unsavedPage = pageName;
        m_unsavedLayers = layers;
    } else if (pageName == m_unsavedPage) {
        m_unsavedPage.clear();
        m_unsavedLayers.clear();
    }
    return ok;
}

bool PageFiles::readDefaults(QVector<PageObject>& defaults) {
    if (defaults.size() < kDefaultObjectCount) defaults.resize(kDefaultObjectCount);
    const QString path = m_locator.resolve(QString::fromLatin1(kDefaultsFileName));
    QByteArray data;
    if (path.isEmpty() || !readFile(path, &data) || data.isEmpty()) return false;
    const int count = std::min<int>(kStoredDefaults, data.size() / PageObject::kRecordSize);
    for (int k = 0; k < count; ++k) defaults[k] = PageObject::fromBytes(data, k * PageObject::kRecordSize);
    return true;
}

bool PageFiles::writeDefaults(const QVector<PageObject>& defaults) {
    const QString path = m_locator.resolve(QString::fromLatin1(kDefaultsFileName));
    if (path.isEmpty()) return false;
    QByteArray data;
    for (int k = 0; k < kStoredDefaults; ++k)
        (k < defaults.size() ? defaults[k] : PageObject()).appendTo(data);
    // The records are written over the start of the file; anything stored after them stays.
    QByteArray old;
    if (readFile(path, &old) && old.size() > data.size()) data.append(old.mid(data.size()));
    return saveFileAtomically(path, data);
}

}  // namespace tamsel
