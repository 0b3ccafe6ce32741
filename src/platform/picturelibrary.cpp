#include "platform/picturelibrary.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

#include <sys/mman.h>
#include <unistd.h>

#include "platform/dibdecode.h"
#include "platform/logger.h"
#include "platform/pagememory.h"

namespace tamsel {

namespace {

constexpr quint32 kResourceTypeBitmap = 2;
constexpr int kMaxDirectoryEntries = 65536;
// Every section is searched for each address, so a table of thousands would
// make a large tree slow; resource compilers write a handful.
constexpr int kMaxSections = 96;
// Decoded pictures kept per library; past this the cache starts again.
constexpr qint64 kPictureCacheBytes = 64LL * 1024 * 1024;

struct Section {
    quint32 virtualAddress = 0;
    quint32 virtualSize = 0;
    quint32 rawSize = 0;
    quint32 rawOffset = 0;
};

// Maps an RVA to a file offset; -1 when no section holds length bytes there.
qint64 rvaToOffset(const QVector<Section>& sections, quint32 rva, quint32 length, const dib::Reader& r) {
    for (const Section& s : sections) {
        const quint64 span = qMax(s.virtualSize, s.rawSize);
        if (rva >= s.virtualAddress && quint64(rva) - s.virtualAddress < span) {
            const quint64 delta = quint64(rva) - s.virtualAddress;
            if (delta + length > s.rawSize) return -1;  // beyond the stored data
            const qint64 offset = qint64(s.rawOffset) + qint64(delta);
            return r.has(offset, length) ? offset : -1;
        }
    }
    return -1;
}

quint64 nextSerial() {
    static std::atomic<quint64> last{0};
    return ++last;
}

// The library whose decode ahead runs on this thread.
thread_local const PictureLibrary* t_decodingAheadFor = nullptr;

// Stored bytes this large are read into a block of their own (huge pages).
constexpr qint64 kReadIntoBlockFrom = 1024 * 1024;

void releaseMappedPages(const char* start, qint64 size) {
    static const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr from = quintptr(start) & ~(page - 1);
    const quintptr to = (quintptr(start) + quintptr(size) + page - 1) & ~(page - 1);
    // Read-only private pages of an unchanged file: dropping them loses nothing.
    madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

// A fault on a mapped file maps the cached pages around it too (the
// kernel's fault-around, 64 kB aligned blocks by default): reading a
// 30 kB button face leaves up to 60 kB of its neighbours' bytes mapped.
constexpr quintptr kFaultAroundBytes = 64 * 1024;

// An entry's pages and the ones its reads brought in beside it given back,
// within the mapping `all`.
void releaseMappedPagesAround(const QByteArray& all, const char* start, qint64 size) {
    const quintptr first = quintptr(all.constData());
    const quintptr end = first + quintptr(all.size());
    const quintptr from = std::max(first, quintptr(start) & ~(kFaultAroundBytes - 1));
    const quintptr to = std::min(end, (quintptr(start) + quintptr(size) + kFaultAroundBytes - 1) &
                                          ~(kFaultAroundBytes - 1));
    if (to > from) releaseMappedPages(reinterpret_cast<const char*>(from), qint64(to - from));
}

}  // namespace

PictureLibrary::PictureLibrary() : m_serial(nextSerial()) {}

PictureLibrary::~PictureLibrary() {
    joinAhead();
}

void PictureLibrary::joinAhead() {
    for (std::thread& t : m_ahead)
        if (t.joinable()) t.join();
}

void PictureLibrary::decodeAhead(const QStringList& names) {
    joinAhead();
    {
        const QMutexLocker lock(&m_cacheMutex);
        m_aheadRunning = 2;
    }
    // The first thread takes the names from the front of the list, the
    // second from its back, each the next one neither has taken. A window
    // built meanwhile asks for them from the front: it meets the second
    // thread halfway rather than following one.
    struct Untaken {
        std::mutex mutex;
        qsizetype front = 0;
        qsizetype back = 0;
    };
    auto untaken = std::make_shared<Untaken>();
    untaken->back = names.size();
    for (int t = 0; t < 2; ++t)
        m_ahead[t] = std::thread([this, names, untaken, fromBack = t == 1] {
            t_decodingAheadFor = this;
            for (;;) {
                qsizetype i = 0;
                {
                    const std::lock_guard<std::mutex> lock(untaken->mutex);
                    if (untaken->front >= untaken->back) break;
                    i = fromBack ? --untaken->back : untaken->front++;
                }
                picture(names[i], true);
            }
            // The last one to finish gives back what the other threads read meanwhile.
            QVector<Entry> left;
            {
                const QMutexLocker lock(&m_cacheMutex);
                if (--m_aheadRunning == 0) left.swap(m_releaseAfterAhead);
            }
            for (const Entry& e : left) releaseMappedPagesAround(m_bytes, m_bytes.constData() + e.offset, e.size);
        });
}

void PictureLibrary::releaseEntryPages(const Entry& entry) const {
    if (!m_file) return;
    if (t_decodingAheadFor != this) {
        const QMutexLocker lock(&m_cacheMutex);
        if (m_aheadRunning > 0) {
            m_releaseAfterAhead.append(entry);
            return;
        }
    }
    releaseMappedPagesAround(m_bytes, m_bytes.constData() + entry.offset, entry.size);
}

std::unique_ptr<PictureLibrary> PictureLibrary::open(const QString& nativePath) {
    auto file = std::make_unique<QFile>(nativePath);
    if (!file->open(QIODevice::ReadOnly)) return nullptr;
    // A picture library is a few megabytes at most; refuse absurd files.
    if (file->size() > 512LL * 1024 * 1024) {
        logWarning(QStringLiteral("Picture library too large: %1").arg(nativePath));
        return nullptr;
    }
    // Mapped, the pages of pictures never shown are never read.
    uchar* mapped = file->size() > 0 ? file->map(0, file->size()) : nullptr;
    if (!mapped) return fromBytes(file->readAll(), nativePath);
    std::unique_ptr<PictureLibrary> lib(new PictureLibrary);
    lib->m_path = nativePath;
    lib->m_bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file->size());
    lib->m_file = std::move(file);
    lib->parse();
    // The resource tree is read once, into the index: its pages go back.
    releaseMappedPages(lib->m_bytes.constData(), lib->m_bytes.size());
    return lib;
}

std::unique_ptr<PictureLibrary> PictureLibrary::fromBytes(const QByteArray& bytes, const QString& path) {
    std::unique_ptr<PictureLibrary> lib(new PictureLibrary);
    lib->m_path = path;
    lib->m_bytes = bytes;
    lib->parse();
    return lib;
}

void PictureLibrary::parse() {
    if (walkTree()) return;
    logWarning(QStringLiteral("Damaged picture library (resource tree too large): %1").arg(m_path));
    m_valid = false;
    m_names.clear();
    m_entries.clear();
}

// False when the tree is refused as damaged; a file that is no library at all
// returns true with m_valid unset.
bool PictureLibrary::walkTree() {
    const dib::Reader r(m_bytes);
    quint16 mz = 0;
    quint32 peOffset = 0, signature = 0;
    if (!r.u16(0, &mz) || mz != 0x5A4D || !r.u32(0x3C, &peOffset) || !r.u32(peOffset, &signature) ||
        signature != 0x00004550)
        return true;
    const qint64 coff = qint64(peOffset) + 4;
    quint16 sectionCount = 0, optionalSize = 0, magic = 0;
    if (!r.u16(coff + 2, &sectionCount) || !r.u16(coff + 16, &optionalSize)) return true;
    const qint64 optional = coff + 20;
    if (!r.u16(optional, &magic)) return true;
    qint64 dirCountAt = 0;
    if (magic == 0x10B)
        dirCountAt = optional + 92;
    else if (magic == 0x20B)
        dirCountAt = optional + 108;
    else
        return true;
    quint32 dirCount = 0, resourceRva = 0, resourceSize = 0;
    if (!r.u32(dirCountAt, &dirCount) || dirCount < 3) return true;
    const qint64 resourceDir = dirCountAt + 4 + 2 * 8;
    if (resourceDir + 8 > optional + optionalSize) return true;
    if (!r.u32(resourceDir, &resourceRva) || !r.u32(resourceDir + 4, &resourceSize) || resourceRva == 0)
        return true;

    if (sectionCount > kMaxSections) return false;
    QVector<Section> sections;
    const qint64 table = optional + optionalSize;
    for (int i = 0; i < sectionCount; ++i) {
        const qint64 at = table + qint64(i) * 40;
        Section s;
        if (!r.u32(at + 8, &s.virtualSize) || !r.u32(at + 12, &s.virtualAddress) ||
            !r.u32(at + 16, &s.rawSize) || !r.u32(at + 20, &s.rawOffset))
            return true;
        sections.push_back(s);
    }
    const qint64 root = rvaToOffset(sections, resourceRva, 16, r);
    if (root < 0) return true;
    // Offsets inside the tree are relative to its start; the tree lies within
    // the section that holds its root.
    auto treeOffset = [&](quint32 relative, quint32 length) -> qint64 {
        if (quint64(resourceRva) + relative > 0xFFFFFFFFull) return -1;
        return rvaToOffset(sections, resourceRva + relative, length, r);
    };
    // Reads a directory's entries (at most `limit`): (name-or-id field,
    // offset field). Every entry read counts against the bound of the walk.
    qint64 walked = 0;
    bool tooLarge = false;
    auto entries = [&](qint64 dir, QVector<QPair<quint32, quint32>>* out,
                       int limit = kMaxDirectoryEntries) -> bool {
        quint16 named = 0, ids = 0;
        if (!r.u16(dir + 12, &named) || !r.u16(dir + 14, &ids)) return false;
        if (int(named) + int(ids) > kMaxDirectoryEntries) return false;
        const int count = std::min(int(named) + int(ids), limit);
        walked += count;
        if (walked > kMaxWalkedEntries) {
            tooLarge = true;
            return false;
        }
        for (int i = 0; i < count; ++i) {
            quint32 name = 0, target = 0;
            if (!r.u32(dir + 16 + qint64(i) * 8, &name) || !r.u32(dir + 20 + qint64(i) * 8, &target))
                return false;
            out->push_back({name, target});
        }
        return true;
    };

    QVector<QPair<quint32, quint32>> types;
    if (!entries(root, &types)) return !tooLarge;
    m_valid = true;
    QSet<qint64> visited;  // name directories already walked
    for (const auto& type : types) {
        if ((type.first & 0x80000000u) || type.first != kResourceTypeBitmap) continue;
        if (!(type.second & 0x80000000u)) continue;  // a type must be a directory
        const qint64 nameDir = treeOffset(type.second & 0x7FFFFFFFu, 16);
        if (nameDir < 0 || visited.contains(nameDir)) continue;
        visited.insert(nameDir);
        QVector<QPair<quint32, quint32>> names;
        if (!entries(nameDir, &names)) {
            if (tooLarge) return false;
            continue;
        }
        for (const auto& nameEntry : names) {
            QString name;
            if (nameEntry.first & 0x80000000u) {
                const qint64 at = treeOffset(nameEntry.first & 0x7FFFFFFFu, 2);
                quint16 length = 0;
                if (at < 0 || !r.u16(at, &length) || !r.has(at + 2, qint64(length) * 2)) continue;
                if (treeOffset(nameEntry.first & 0x7FFFFFFFu, 2 + quint32(length) * 2) < 0) continue;
                name.resize(length);
                for (int i = 0; i < length; ++i) {
                    quint16 c = 0;
                    r.u16(at + 2 + qint64(i) * 2, &c);
                    name[i] = QChar(c);
                }
            } else {
                name = QStringLiteral("#%1").arg(nameEntry.first & 0xFFFF);
            }
            // Name -> language directory -> first data entry.
            qint64 leaf = -1;
            if (nameEntry.second & 0x80000000u) {
                const qint64 langDir = treeOffset(nameEntry.second & 0x7FFFFFFFu, 16);
                QVector<QPair<quint32, quint32>> langs;
                // Only the first language is used, so only it is read.
                if (langDir < 0 || !entries(langDir, &langs, 1) || langs.isEmpty()) {
                    if (tooLarge) return false;
                    continue;
                }
                if (langs.first().second & 0x80000000u) continue;  // no deeper levels exist
                leaf = treeOffset(langs.first().second, 16);
            } else {
                leaf = treeOffset(nameEntry.second, 16);
            }
            quint32 dataRva = 0, dataSize = 0;
            if (leaf < 0 || !r.u32(leaf, &dataRva) || !r.u32(leaf + 4, &dataSize)) continue;
            const qint64 data = rvaToOffset(sections, dataRva, dataSize, r);
            if (data < 0) continue;
            const QString key = name.toUpper();
            if (m_entries.contains(key)) continue;  // the first of two equal names wins
            m_entries.insert(key, Entry{data, dataSize});
            m_names.push_back(name);
        }
    }
    return true;
}

bool PictureLibrary::contains(const QString& name) const {
    return m_entries.contains(name.toUpper());
}

QByteArray PictureLibrary::dib(const QString& name) const {
    const auto it = m_entries.constFind(name.toUpper());
    if (it == m_entries.constEnd()) return {};
    // A copy, never a view into the mapping, which goes with the library.
    return QByteArray(m_bytes.constData() + it->offset, it->size);
}

QImage PictureLibrary::picture(const QString& name) const {
    return picture(name, false);
}

// Threads may ask for a picture another one is decoding: each then decodes
// it too, and the first one done is kept and given to all; the others stop
// at their next block of rows once it is there. Waiting for the other
// decode instead would wait for a thread that a loaded machine may not run
// for milliseconds. The decode ahead passes over what another thread has
// begun.
QImage PictureLibrary::picture(const QString& name, bool unlessBegun) const {
    const QString key = name.toUpper();
    QMutexLocker lock(&m_cacheMutex);
    auto cached = m_pictures.constFind(key);
    if (cached != m_pictures.constEnd()) return *cached;
    if (unlessBegun && m_decoding.contains(key)) return {};
    const auto it = m_entries.constFind(key);
    if (it == m_entries.constEnd() || it->size == 0) {
        // Asked for by a window (not by the decode ahead, which tries a
        // list of every skin's names): the content lacks what the program needs.
        if (!unlessBegun && !name.isEmpty() && !m_missingLogged.contains(key)) {
            m_missingLogged.insert(key);
            logWarning(QStringLiteral("Picture \"%1\" is missing from %2").arg(name, m_path));
        }
        return {};
    }
    std::shared_ptr<Decoding>& entryDecoding = m_decoding[key];
    if (!entryDecoding) entryDecoding = std::make_shared<Decoding>();
    const std::shared_ptr<Decoding> decoding = entryDecoding;
    const bool firstAsker = decoding->runners++ == 0;
    if (!decoding->shared) decoding->shared = std::make_shared<SharedDecode>();
    const std::shared_ptr<SharedDecode> shared = decoding->shared;
    lock.unlock();
    const Entry entry = *it;
    const bool ahead = t_decodingAheadFor == this;
    const Stop stop = [&decoding] { return decoding->done.load(std::memory_order_acquire); };
    // Once the launcher has painted, a large picture's stored rows are read
    // from the file a block at a time (the skin's background), and its
    // askers share its decode.
    bool streamed = false;
    QImage image;
    if (m_file && hugePicturesAllowed() && entry.size >= kReadIntoBlockFrom)
        image =
            dib::decodeFromFile(m_file->handle(), entry.offset, entry.size, *shared, !firstAsker, &streamed);
    // Once the launcher has painted, the stored bytes are read with the
    // file's own reads, not through the mapping: on a virtual machine each
    // 4 kB page of a mapping costs a fault when first touched, while a read
    // copies them in the kernel (a large picture's into a block of huge
    // pages, gone with the decode). The launcher's pictures keep to the
    // mapping.
    std::unique_ptr<LargeBlock> block;
    QByteArray copy;
    const char* stored = m_bytes.constData() + entry.offset;
    bool mapped = true;
    if (!streamed && m_file && hugePicturesAllowed()) {
        char* into = nullptr;
        if (entry.size >= kReadIntoBlockFrom) {
            block = std::make_unique<LargeBlock>(std::size_t(entry.size));
            into = block->data();
        } else {
            copy.resize(entry.size);
            into = copy.data();
        }
        if (into && dib::readAt(m_file->handle(), into, entry.size, entry.offset)) {
            stored = into;
            mapped = false;
        }
    }
    // The decoded picture is kept: the mapped pages it came from are given
    // back as they are read (they are read from the file again if ever
    // needed), so a skin's pictures are not held twice, even while decoding
    // (by blocks of rows on the decode ahead's own thread, at the end on the
    // others). The pages go back four blocks at a time: each madvise
    // interrupts every processor the program runs on.
    const bool release = m_file && ahead && mapped;
    struct Unreleased {
        const char* from = nullptr;
        int blocks = 0;
    };
    Unreleased unreleased;
    const Consumed consumed = [&](const char* start, qint64 size) {
        if (!release) return;
        if (!unreleased.from) unreleased.from = start;
        if (++unreleased.blocks == 4) {
            releaseMappedPages(unreleased.from, start + size - unreleased.from);
            unreleased = Unreleased{};
        }
    };
    if (!streamed) image = decodeDibUnless(QByteArray::fromRawData(stored, entry.size), consumed, stop);
    if (mapped && !streamed) releaseEntryPages(entry);
    lock.relock();
    if (--decoding->runners == 0) m_decoding.remove(key);
    if (const auto done = m_pictures.constFind(key); done != m_pictures.constEnd()) return *done;
    // Stopped for another decode whose picture has left the cache since
    // (emptied to make room): decoded whole here.
    if (decoding->done.load(std::memory_order_acquire) && image.isNull()) {
        lock.unlock();
        image = decodeDib(QByteArray::fromRawData(stored, entry.size));
        lock.relock();
    }
    // A damaged picture is remembered too, so it is reported once.
    if (image.isNull()) logWarning(QStringLiteral("Damaged picture \"%1\" in %2").arg(name, m_path));
    if (m_cachedBytes + image.sizeInBytes() > kPictureCacheBytes) {
        m_pictures.clear();
        m_cachedBytes = 0;
    }
    m_pictures.insert(key, image);
    m_cachedBytes += image.sizeInBytes();
    decoding->done.store(true, std::memory_order_release);
    return image;
}

}  // namespace tamsel
