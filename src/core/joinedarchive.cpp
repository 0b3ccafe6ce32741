#include "core/joinedarchive.h"

#include <QFile>
#include <QHash>
#include <QMutex>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

#include "core/contentpaths.h"
#include "core/globals.h"
#include "core/joinedarchivefiles.h"
#include "core/joinedarchiveplaces.h"
#include "core/joinedformat.h"
#include "platform/codec1256.h"
#include "platform/logger.h"
#include "platform/recordio.h"
#include "platform/winpath.h"
#include "core/editiontraits.h"

namespace tamsel {
namespace {

int recordSize(JoinedRecordForm form) {
    return form == JoinedRecordForm::Long ? joined::kLongRecordSize : joined::kRecordSize;
}
int nameSize(JoinedRecordForm form) {
    return form == JoinedRecordForm::Long ? joined::kLongNameSize : joined::kNameSize;
}

QString searchKey(const QString& name) {
    return trimBlanks(name).toUpper();
}

}  // namespace

// One index held in memory: the records in file order with their search keys
// (joinedarchive.h names it).
struct IndexRecord {
    QString key;  // trimmed, upper-cased
    int32_t offset = 0;
    int32_t split = 0;
};

struct LoadedIndex {
    FileStamp stamp;
    std::vector<IndexRecord> records;
    QByteArray bytes;  // the file's, as they were parsed
    // The stamp alone tells that the file is unchanged: it had settled on a
    // file system that keeps honest times when read (or read again since).
    mutable std::atomic<bool> trusted{false};
};

namespace {

// Indexes read so far, by path and record form. A course reads a handful of
// archives; the bound only guards against a caller walking many folders.
class IndexCache {
public:
    static IndexCache& instance() {
        static IndexCache cache;
        return cache;
    }

    // The index as the file holds it now; null when it cannot be read.
    // key: the path and record form (cacheKey()); encoded: the path as the system takes it.
    std::shared_ptr<const LoadedIndex> get(const QString& key, const QByteArray& encoded,
                                           const QString& nativePath, JoinedRecordForm form) {
        struct stat st;
        if (::stat(encoded.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
        // The thread's last answer, while the table has not changed since:
        // member after member comes from one archive.
        thread_local struct {
            uint64_t generation = 0;
            QString key;
            std::shared_ptr<const LoadedIndex> index;
        } last;
        if (last.index && last.generation == m_generation.load(std::memory_order_acquire) &&
            last.key == key && last.index->trusted.load(std::memory_order_relaxed) &&
            last.index->stamp == FileStamp::of(st))
            return last.index;
        std::shared_ptr<const LoadedIndex> kept;
        {
            QMutexLocker lock(&m_mutex);
            const auto it = m_indexes.constFind(key);
            if (it != m_indexes.constEnd()) kept = *it;
        }
        if (kept && kept->trusted.load(std::memory_order_relaxed) && kept->stamp == FileStamp::of(st)) {
            last = {m_generation.load(std::memory_order_relaxed), key, kept};
            return kept;
        }
        // Elsewhere the file is read again; the same bytes keep the records
        // parsed from them.
        auto loaded = load(nativePath, form, kept);
        if (!loaded) return nullptr;
        if (loaded == kept) return kept;
        QMutexLocker lock(&m_mutex);
        if (m_indexes.size() >= kMaxIndexes) m_indexes.clear();
        m_indexes.insert(key, loaded);
        m_generation.fetch_add(1, std::memory_order_release);
        return loaded;
    }

    void clear() {
        QMutexLocker lock(&m_mutex);
        m_indexes.clear();
        m_generation.fetch_add(1, std::memory_order_release);
    }

    static QString cacheKey(const QString& nativePath, JoinedRecordForm form) {
        return nativePath + (form == JoinedRecordForm::Long ? QLatin1Char('L') : QLatin1Char('S'));
    }

private:
    static constexpr int kMaxIndexes = 64;

    // The index in the file now; kept itself when the file holds its bytes.
    static std::shared_ptr<const LoadedIndex> load(const QString& nativePath, JoinedRecordForm form,
                                                   const std::shared_ptr<const LoadedIndex>& kept) {
        QFile file(nativePath);
        if (!file.open(QIODevice::ReadOnly)) return nullptr;
        struct stat st;
        if (::fstat(file.handle(), &st) != 0) return nullptr;
        // The stamp is taken before reading, so a change while reading shows
        // as a difference at the next lookup.
        const FileStamp stamp = FileStamp::ofOpen(file.handle(), st);
        QByteArray all = file.readAll();
        if (file.error() != QFileDevice::NoError) return nullptr;
        if (kept && kept->bytes == all) {
            if (kept->stamp == stamp && stamp.settled()) kept->trusted.store(true, std::memory_order_relaxed);
            return kept;
        }
        auto index = std::make_shared<LoadedIndex>();
        index->stamp = stamp;
        index->trusted.store(stamp.settled(), std::memory_order_relaxed);
        const int size = recordSize(form);
        index->records.reserve(size_t(all.size() / size));
        for (qsizetype pos = 0; pos + size <= all.size(); pos += size) {
            RecordReader r(all, int(pos));
            IndexRecord rec;
            rec.key = searchKey(r.rawText(nameSize(form)));
            rec.offset = r.int32();
            rec.split = r.int32();
            index->records.push_back(std::move(rec));
        }
        index->bytes = std::move(all);
        return index;
    }

    QMutex m_mutex;
    QHash<QString, std::shared_ptr<const LoadedIndex>> m_indexes;
    std::atomic<uint64_t> m_generation{1};  // counts the table's changes
};

// The member bounds of a record, checked against the data file's length; the
// last record (no next one) runs to the end of the data file. Lengths are
// computed in 64 bits: a member longer than the format's 32-bit positions
// can address is damage, not something to cut down to 32 bits.
bool checkMember(const IndexRecord& rec, const IndexRecord* next, int64_t dataLength, JoinedMemberInfo* out) {
    if (rec.offset < 1) return false;
    const int64_t length = next ? int64_t(next->offset) - rec.offset : dataLength - rec.offset + 1;
    if (length < 0 || length > std::numeric_limits<int32_t>::max()) return false;
    if (int64_t(rec.offset) - 1 + length > dataLength) return false;
    const int64_t shifted = int64_t(rec.split) + joined::kSplitBias;
    if (shifted % joined::kSplitFactor != 0) return false;
    const int64_t cut = shifted / joined::kSplitFactor;
    if (cut < 0 || cut > length) return false;
    out->Offset = rec.offset;
    out->Split = rec.split;
    out->Length = length;
    out->Cut = cut;
    return true;
}

// Lower bound over the records in file order, so the lowest of equal names
// wins, exactly as a binary search of the file itself would.
int findIn(const LoadedIndex& index, const QString& key, int64_t dataLength, const QString& indexPath,
           JoinedMemberInfo* out) {
    const auto& records = index.records;
    const auto it = std::lower_bound(records.begin(), records.end(), key,
                                     [](const IndexRecord& r, const QString& k) { return r.key < k; });
    if (it == records.end() || it->key != key) return -1;
    const auto number = int(it - records.begin()) + 1;
    const IndexRecord* next = (it + 1) != records.end() ? &*(it + 1) : nullptr;
    JoinedMemberInfo info;
    if (!checkMember(*it, next, dataLength, &info)) {
        logWarning(QStringLiteral("joined archive %1: record %2 (%3) is damaged")
                       .arg(indexPath)
                       .arg(number)
                       .arg(key));
        return -1;
    }
    if (out) *out = info;
    return number;
}

int64_t regularFileSize(const QByteArray& encodedPath) {
    struct stat st;
    if (::stat(encodedPath.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return st.st_size;
}

// --- Copying a member ---------------------------------------------------------

// Members are copied through one buffer per thread, whatever their size.
constexpr size_t kChunkSize = 1 << 20;

char* chunkBuffer() {
    thread_local std::unique_ptr<char[]> buffer;
    if (!buffer) buffer.reset(new char[kChunkSize]);
    return buffer.get();
}

bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= size_t(n);
    }
    return true;
}

// Reads a member's stored pieces (its last Cut bytes, then its first
// Length - Cut) straight into their places in bytes, with one call when the
// system reads it whole.
bool readMemberInPlace(int fd, const JoinedMemberInfo& info, char* bytes) {
    const size_t head = size_t(info.Length - info.Cut);
    iovec pieces[2] = {{bytes + head, size_t(info.Cut)}, {bytes, head}};
    iovec* next = pieces;
    int count = 2;
    off_t from = off_t(info.Offset) - 1;
    while (count > 0) {
        if (next->iov_len == 0) {
            ++next;
            --count;
            continue;
        }
        const ssize_t n = ::preadv(fd, next, count, from);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // an error, or the data file ends early
        from += n;
        size_t done = size_t(n);
        while (count > 0 && done >= next->iov_len) {
            done -= next->iov_len;
            ++next;
            --count;
        }
        if (count > 0) {
            next->iov_base = static_cast<char*>(next->iov_base) + done;
            next->iov_len -= done;
        }
    }
    return true;
}

// An output path resolved to the system's form (winpath::toNativeOutput).
// Readers write to the same few temporary files over and over, so the last
// one is kept per thread when it resolved to itself: its folders were found
// in exactly the case given, and an exact name always wins, so resolving it
// again gives the same path for as long as its folder is there (extract()
// resolves afresh when it is not).
struct OutputPath {
    QString native;
    QByteArray encoded;
};

OutputPath resolveOutput(const QString& outputPath, bool afresh) {
    thread_local QString lastGiven;
    thread_local OutputPath last;
    if (!afresh && !lastGiven.isEmpty() && outputPath == lastGiven) return last;
    OutputPath resolved;
    resolved.native = winpath::toNativeOutput(outputPath);
    if (resolved.native.isEmpty()) return resolved;
    resolved.encoded = QFile::encodeName(resolved.native);
    if (QString(outputPath).replace(QLatin1Char('\\'), QLatin1Char('/')) == resolved.native) {
        lastGiven = outputPath;
        last = resolved;
    } else {
        lastGiven.clear();
    }
    return resolved;
}

// The members read lately (a page's picture and objects), with where they lay
// and the data file as the read found it: a member asked for again at the
// same place while the file shows the same identity and times is given from
// here. Kept only when the file had been left alone for two seconds when it
// was read: any write since gives it other times (one within the clock tick
// of the read could not show in them).
class KeptMembers {
public:
    static KeptMembers& instance() {
        static KeptMembers kept;
        return kept;
    }

    bool take(const QByteArray& dataFile, const FileStamp& stamp, const JoinedMemberInfo& info, bool inverted,
              QByteArray* out) {
        QMutexLocker lock(&m_mutex);
        for (auto it = m_members.begin(); it != m_members.end(); ++it) {
            if (it->dataFile != dataFile || !(it->stamp == stamp) || it->offset != info.Offset ||
                it->length != info.Length || it->cut != info.Cut || it->inverted != inverted)
                continue;
            *out = it->bytes;
            std::rotate(it, it + 1, m_members.end());  // the most recently used last
            return true;
        }
        return false;
    }

    void keep(const QByteArray& dataFile, const FileStamp& stamp, const JoinedMemberInfo& info, bool inverted,
              const QByteArray& bytes) {
        if (bytes.size() > kLargestKept) return;
        if (!stamp.settled()) return;
        QMutexLocker lock(&m_mutex);
        m_members.erase(std::remove_if(m_members.begin(), m_members.end(),
                                       [&](const Member& m) {
                                           return m.dataFile == dataFile && m.offset == info.Offset;
                                       }),
                        m_members.end());
        m_members.push_back({dataFile, stamp, info.Offset, info.Length, info.Cut, inverted, bytes});
        qsizetype held = 0;
        for (const Member& m : m_members) held += m.bytes.size();
        while (m_members.size() > kMaxKept || held > kMostHeld) {
            held -= m_members.front().bytes.size();
            m_members.erase(m_members.begin());
        }
    }

    void clear() {
        QMutexLocker lock(&m_mutex);
        m_members.clear();
    }

private:
    static constexpr size_t kMaxKept = 6;
    static constexpr qsizetype kLargestKept = 4 * 1024 * 1024;
    static constexpr qsizetype kMostHeld = 8 * 1024 * 1024;
    struct Member {
        QByteArray dataFile;
        FileStamp stamp;
        int64_t offset, length, cut;
        bool inverted;
        QByteArray bytes;
    };
    QMutex m_mutex;
    std::vector<Member> m_members;
};

bool parentIsFolder(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash <= 0) return true;  // the root or the current folder
    struct stat st;
    return ::stat(path.left(slash).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Copies length bytes from position `from` of in to the end of out, through
// the thread's buffer. (copy_file_range was measured slower than this for a
// 500 MB member on ext4, where the kernel splices such a range through a pipe;
// a member starts anywhere in the data file, so no file system can share its
// blocks instead.)
bool copyRange(int in, off_t from, int64_t length, int out, bool inverted) {
    char* buffer = chunkBuffer();
    int64_t left = length;
    off_t position = from;
    while (left > 0) {
        const ssize_t n = ::pread(in, buffer, size_t(std::min<int64_t>(left, int64_t(kChunkSize))), position);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        if (inverted) InvertJoinedBytes(buffer, size_t(n));
        if (!writeAll(out, buffer, size_t(n))) return false;
        left -= n;
        position += n;
    }
    return true;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    // Closes now and reports a failed close (a late write error).
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

QByteArray shiftBytes(const QByteArray& line, int shift) {
    QByteArray out(line.size(), '\0');
    for (int i = 0; i < line.size(); ++i)
        out[line.size() - 1 - i] = char((static_cast<unsigned char>(line[i]) + shift) & 0xFF);
    return out;
}

// Both record forms: the name field, then Offset and Split.
template <typename Entry>
Entry readEntry(RecordReader& r, int nameSize) {
    Entry e;
    e.Name = r.text(nameSize);
    e.Offset = r.int32();
    e.Split = r.int32();
    return e;
}

template <typename Entry>
void writeEntry(const Entry& e, RecordWriter& w, int nameSize) {
    w.text(e.Name, nameSize);
    w.int32(e.Offset);
    w.int32(e.Split);
}

}  // namespace

JoinedIndexEntry JoinedIndexEntry::read(RecordReader& r) {
    return readEntry<JoinedIndexEntry>(r, joined::kNameSize);
}
void JoinedIndexEntry::write(RecordWriter& w) const {
    writeEntry(*this, w, joined::kNameSize);
}

JoinedIndexEntryLong JoinedIndexEntryLong::read(RecordReader& r) {
    return readEntry<JoinedIndexEntryLong>(r, joined::kLongNameSize);
}
void JoinedIndexEntryLong::write(RecordWriter& w) const {
    writeEntry(*this, w, joined::kLongNameSize);
}

// Built twice: the loader picks the AVX2 build where the processor has it
// (one 32-byte register per block instead of two 16-byte ones).
__attribute__((target_clones("avx2", "default"))) void InvertJoinedBytes(char* bytes, size_t size) {
    // 255 - b for every byte, 32 bytes at a time (the compiler's vector type
    // becomes SIMD registers; memcpy keeps unaligned buffers legal).
    using Block = unsigned char __attribute__((vector_size(32)));
    size_t i = 0;
    for (; i + sizeof(Block) <= size; i += sizeof(Block)) {
        Block block;
        memcpy(&block, bytes + i, sizeof(Block));
        block = ~block;
        memcpy(bytes + i, &block, sizeof(Block));
    }
    for (; i < size; ++i) bytes[i] = char(~static_cast<unsigned char>(bytes[i]));
}

// --- JoinedArchive ------------------------------------------------------------

JoinedArchive::JoinedArchive(const QString& nativeIndexPath, const QString& nativeDataPath,
                             JoinedRecordForm form, bool retryCut, bool inverted)
    : m_indexPath(nativeIndexPath),
      m_dataPath(nativeDataPath),
      m_indexFile(QFile::encodeName(nativeIndexPath)),
      m_dataFile(QFile::encodeName(nativeDataPath)),
      m_indexKey(IndexCache::cacheKey(nativeIndexPath, form)),
      m_form(form),
      m_retryCut(retryCut),
      m_inverted(inverted) {}

std::shared_ptr<const LoadedIndex> JoinedArchive::loadedIndex() const {
    if (m_looked && m_looked->index) return m_looked->index;
    auto index = IndexCache::instance().get(m_indexKey, m_indexFile, m_indexPath, m_form);
    if (m_looked) m_looked->index = index;
    return index;
}

std::shared_ptr<const HeldDataFile> JoinedArchive::dataFile(int64_t* length, FileStamp* stamp) const {
    if (m_looked && m_looked->data) {
        *length = m_looked->dataLength;
        if (stamp) *stamp = m_looked->dataStamp;
        return m_looked->data;
    }
    FileStamp seen;
    auto data = OpenJoinedDataFile(m_dataFile, length, &seen);
    if (stamp) *stamp = seen;
    if (m_looked && data) {
        m_looked->data = data;
        m_looked->dataLength = *length;
        m_looked->dataStamp = seen;
    }
    return data;
}

JoinedArchive JoinedArchive::lookingOnce() const {
    JoinedArchive once = *this;
    once.m_looked = std::make_shared<Looked>();
    return once;
}

void JoinedArchive::dropCachedIndexes() {
    IndexCache::instance().clear();
    KeptMembers::instance().clear();
    ReleaseJoinedDataFiles();
    forgetRememberedArchives();
}

int JoinedArchive::find(const QString& name, JoinedMemberInfo* out) const {
    const QString key = searchKey(name);
    if (key.isEmpty() || m_indexPath.isEmpty() || m_dataPath.isEmpty()) return -1;
    const auto index = loadedIndex();
    if (!index || index->records.empty()) return -1;
    const int64_t dataLength =
        m_looked && m_looked->data ? m_looked->dataLength : regularFileSize(m_dataFile);
    if (dataLength < 0) return -1;
    return findIn(*index, key, dataLength, m_indexPath, out);
}

QString JoinedArchive::extract(const QString& name, const QString& outputPath) const {
    // The output's folder comes from memory unchecked; when there is no old
    // output to delete, make sure the folder itself is still there.
    OutputPath out = resolveOutput(outputPath, false);
    if (out.native.isEmpty()) return {};
    if (::unlink(out.encoded.constData()) != 0 && errno == ENOENT && !parentIsFolder(out.encoded)) {
        winpath::clearResolvedFolders();
        out = resolveOutput(outputPath, true);
        if (out.native.isEmpty()) return {};
        ::unlink(out.encoded.constData());
    }
    const QString& outNative = out.native;
    const QByteArray& outEncoded = out.encoded;

    const QString trimmed = trimBlanks(name);
    const QString key = trimmed.toUpper();
    if (key.isEmpty() || m_indexPath.isEmpty() || m_dataPath.isEmpty()) return {};
    const auto index = loadedIndex();
    if (!index || index->records.empty()) return {};
    int64_t dataLength = 0;
    const auto data = dataFile(&dataLength, nullptr);
    if (!data) return {};

    JoinedMemberInfo info;
    int found = findIn(*index, key, dataLength, m_indexPath, &info);
    if (found < 0 && m_retryCut && trimmed.size() > joined::kNameSize)
        found = findIn(*index, searchKey(trimmed.left(joined::kNameSize)), dataLength, m_indexPath, &info);
    if (found < 0) return {};

    FileDescriptor output(::open(outEncoded.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (output.get() < 0) {
        logWarning(QStringLiteral("cannot write %1 (member %2)").arg(outNative, trimmed));
        return {};
    }
    // The member is stored as its last Cut bytes, then its first Length - Cut.
    const off_t start = off_t(info.Offset) - 1;
    bool ok;
    if (info.Length <= int64_t(kChunkSize)) {
        // One read of the stored pieces into their places, one write.
        char* buffer = chunkBuffer();
        ok = readMemberInPlace(data->fd(), info, buffer);
        if (ok && m_inverted) InvertJoinedBytes(buffer, size_t(info.Length));
        ok = ok && writeAll(output.get(), buffer, size_t(info.Length));
    } else {
        ok = copyRange(data->fd(), start + off_t(info.Cut), info.Length - info.Cut, output.get(),
                       m_inverted) &&
             copyRange(data->fd(), start, info.Cut, output.get(), m_inverted);
    }
    if (!output.close() || !ok) {
        logWarning(QStringLiteral("joined archive %1: member %2 could not be written whole to %3")
                       .arg(m_dataPath, trimmed, outNative));
        ::unlink(outEncoded.constData());
        return {};
    }
    return outputPath;
}

bool JoinedArchive::read(const QString& name, QByteArray* out, int64_t maxLength) const {
    out->clear();
    const QString trimmed = trimBlanks(name);
    const QString key = trimmed.toUpper();
    if (key.isEmpty() || m_indexPath.isEmpty() || m_dataPath.isEmpty()) return false;
    const auto index = loadedIndex();
    if (!index || index->records.empty()) return false;
    int64_t dataLength = 0;
    FileStamp stamp;
    const auto data = dataFile(&dataLength, &stamp);
    if (!data) return false;

    JoinedMemberInfo info;
    int found = findIn(*index, key, dataLength, m_indexPath, &info);
    if (found < 0 && m_retryCut && trimmed.size() > joined::kNameSize)
        found = findIn(*index, searchKey(trimmed.left(joined::kNameSize)), dataLength, m_indexPath, &info);
    if (found < 0) return false;
    if (info.Length > maxLength) {
        logWarning(QStringLiteral("joined archive %1: member %2 is too large to read (%3 bytes)")
                       .arg(m_dataPath, trimmed)
                       .arg(info.Length));
        return false;
    }
    if (KeptMembers::instance().take(m_dataFile, stamp, info, m_inverted, out)) return true;
    QByteArray bytes(qsizetype(info.Length), Qt::Uninitialized);
    if (!readMemberInPlace(data->fd(), info, bytes.data())) {
        logWarning(
            QStringLiteral("joined archive %1: member %2 could not be read whole").arg(m_dataPath, trimmed));
        return false;
    }
    if (m_inverted) InvertJoinedBytes(bytes.data(), bytes.size());
    KeptMembers::instance().keep(m_dataFile, stamp, info, m_inverted, bytes);
    *out = std::move(bytes);
    return true;
}

HeldJoinedArchive::HeldJoinedArchive(const QString& nativeIndexPath, const QString& nativeDataPath,
                                     JoinedRecordForm form, bool inverted)
    : m_indexPath(nativeIndexPath), m_dataPath(nativeDataPath), m_inverted(inverted) {
    if (nativeIndexPath.isEmpty() || nativeDataPath.isEmpty()) return;
    m_index = JoinedArchive(nativeIndexPath, nativeDataPath, form).loadedIndex();
    if (!m_index) return;
    // Not blocking: a data "file" that is a FIFO must not hang the open.
    m_data = ::open(QFile::encodeName(nativeDataPath).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st;
    if (m_data >= 0 && ::fstat(m_data, &st) == 0 && S_ISREG(st.st_mode)) {
        m_dataLength = st.st_size;
        return;
    }
    if (m_data >= 0) ::close(m_data);
    m_data = -1;
    m_index.reset();
}

HeldJoinedArchive::~HeldJoinedArchive() {
    if (m_data >= 0) ::close(m_data);
}

int HeldJoinedArchive::recordCount() const {
    return m_index ? int(m_index->records.size()) : 0;
}

int HeldJoinedArchive::find(const QString& name, JoinedMemberInfo* out) const {
    const QString key = searchKey(name);
    if (key.isEmpty() || !m_index || m_index->records.empty()) return -1;
    return findIn(*m_index, key, m_dataLength, m_indexPath, out);
}

bool HeldJoinedArchive::read(const JoinedMemberInfo& member, QByteArray* out, int64_t maxLength) const {
    // The caller's array is reused when it is its own, so a reader that reads
    // member after member into one array allocates once.
    out->resize(0);
    if (m_data < 0 || member.Length > maxLength || member.Cut < 0 || member.Cut > member.Length) return false;
    out->resize(qsizetype(member.Length));
    if (!readMemberInPlace(m_data, member, out->data())) {
        out->resize(0);
        logWarning(QStringLiteral("joined archive %1: a member could not be read whole").arg(m_dataPath));
        return false;
    }
    if (m_inverted) InvertJoinedBytes(out->data(), out->size());
    return true;
}

QList<JoinedIndexEntry> JoinedArchive::entries() const {
    return ReadJoinedIndex(m_indexPath, m_form);
}

int JoinedArchive::recordCount() const {
    if (m_indexPath.isEmpty()) return -1;
    const auto index = loadedIndex();
    return index ? int(index->records.size()) : -1;
}

QList<JoinedIndexEntry> ReadJoinedIndex(const QString& nativeIndexPath, JoinedRecordForm form) {
    QList<JoinedIndexEntry> entries;
    QFile index(nativeIndexPath);
    if (!index.open(QIODevice::ReadOnly)) return entries;
    const QByteArray all = index.readAll();
    const int size = recordSize(form);
    for (int pos = 0; pos + size <= all.size(); pos += size) {
        RecordReader r(all, pos);
        entries.append(readEntry<JoinedIndexEntry>(r, nameSize(form)));
    }
    return entries;
}

// --- The five kinds -------------------------------------------------------------

namespace {

QString nativeOf(const QString& windowsPath) {
    return windowsPath.isEmpty() ? QString() : winpath::toNative(windowsPath);
}

QString orDefault(const QString& name, const QString& fallback) {
    return name.isEmpty() ? fallback : name;
}

// A file of a fixed content folder ("123.tzh\d\"); empty when the content
// root is unknown or the name would leave the folder.
QString contentFolderFile(const QString& folder, const QString& name) {
    const QString root = edition().gContentRoot;
    if (root.isEmpty() || !winpath::isSafeComponent(name)) return {};
    return nativeOf(winpath::join(root, QStringLiteral("123.tzh\\") + folder + QStringLiteral("\\") + name));
}

bool mediaInverted() {
    return editionTraits().invertedMedia;
}

}  // namespace

JoinedArchive JoinedArchive::open(JoinedKind kind, const QString& indexName, const QString& dataName,
                                  bool contentSwitch) {
    const auto S = JoinedRecordForm::Short;
    switch (kind) {
        case JoinedKind::Clip: {
            const QString data =
                orDefault(dataName, orDefault(startup().gJoinedDataName, QStringLiteral("joined.dlx")));
            return JoinedArchive(nativeOf(ResolveFilePath(indexName, true)),
                                 nativeOf(ResolveFilePath(data, contentSwitch)), S, true, mediaInverted());
        }
        case JoinedKind::CodFile: {
            const QString data = orDefault(dataName, QStringLiteral("Joined.COD"));
            return JoinedArchive(nativeOf(ResolveFilePath(indexName, false)),
                                 nativeOf(ResolveFilePath(data, false)), S, true, edition().gInvertedClips);
        }
        case JoinedKind::WordClip:
            return JoinedArchive(
                contentFolderFile(QStringLiteral("d"), indexName),
                contentFolderFile(QStringLiteral("d"), orDefault(dataName, QStringLiteral("Joined.DLX"))), S,
                false, false);
        case JoinedKind::SentenceClip:
            return JoinedArchive(
                contentFolderFile(QStringLiteral("A"), indexName),
                contentFolderFile(QStringLiteral("A"), orDefault(dataName, QStringLiteral("Joined.DLX"))),
                JoinedRecordForm::Long, false, editionTraits().invertedSentenceClips);
        case JoinedKind::ClipByPath: {
            const QString data =
                orDefault(dataName, winpath::folderOf(indexName) + QStringLiteral("joined.dlx"));
            return JoinedArchive(nativeOf(indexName), nativeOf(data), S, true, mediaInverted());
        }
    }
    return {};
}

QString ExtractJoinedClip(const QString& name, const QString& outputPath, const QString& indexName,
                          const QString& dataName, bool contentSwitch) {
    return JoinedArchive::open(JoinedKind::Clip, indexName, dataName, contentSwitch)
        .extract(name, outputPath);
}

int FindJoinedEntry(const QString& name, const QString& indexName, JoinedMemberInfo* out,
                    const QString& dataName) {
    return JoinedArchive::open(JoinedKind::CodFile, indexName, dataName).find(name, out);
}

QString ExtractJoinedCodFile(const QString& name, const QString& outputPath, const QString& indexName,
                             const QString& dataName) {
    return JoinedArchive::open(JoinedKind::CodFile, indexName, dataName).extract(name, outputPath);
}

QString ExtractJoinedSentenceClip(const QString& name, const QString& outputPath, const QString& indexName,
                                  const QString& dataName) {
    return JoinedArchive::open(JoinedKind::SentenceClip, indexName, dataName).extract(name, outputPath);
}

QByteArray ScrambleText(const QByteArray& line) {
    return shiftBytes(line, joined::kScrambleShift);
}
QByteArray UnscrambleText(const QByteArray& line) {
    return shiftBytes(line, 256 - joined::kScrambleShift);
}
QList<QByteArray> SplitTextLines(const QByteArray& text, QList<QByteArray>* ends) {
    QList<QByteArray> lines;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = at;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        lines.append(text.mid(at, end - at));
        qsizetype next = end;
        if (next < text.size()) {
            next += text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n' ? 2 : 1;
        }
        if (ends) ends->append(text.mid(end, next - end));
        at = next;
    }
    return lines;
}

QByteArray WithoutControlBytes(const QByteArray& line) {
    QByteArray out;
    out.reserve(line.size());
    for (char c : line) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 0x20 && b != 0x7F) || b == '\t') out.append(c);
    }
    return out;
}

QString ScrambleText(const QString& line) {
    return decode1256(ScrambleText(encode1256(line)));
}
QString UnscrambleText(const QString& line) {
    return decode1256(UnscrambleText(encode1256(line)));
}

}  // namespace tamsel
