#include "core/joinedarchivewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>

#include <algorithm>
#include <limits>
#include <memory>

#include "core/joinedformat.h"
#include "platform/codec1256.h"
#include "platform/recordio.h"

namespace tamsel {
namespace {

// Largest cut whose Split still fits in 32 bits.
constexpr int64_t kMaxCut =
    (int64_t(std::numeric_limits<int32_t>::max()) + joined::kSplitBias) / joined::kSplitFactor;

// Files are packed through a buffer of this size, whatever their length.
constexpr qint64 kChunkSize = 1 << 20;

// An archive file written under a name of its own beside its place and
// renamed over it when complete, so a reader never meets half an archive and
// a failed pack leaves the old archive as it was. The bytes are not flushed
// to the disc before the rename: waiting for the disc took most of a pack's
// time, and a pack is made again from its source files at will.
class ReplacingFile {
public:
    explicit ReplacingFile(QString target) : m_target(std::move(target)) {}
    ~ReplacingFile() {
        if (m_file.isOpen()) m_file.close();
        if (!m_committed && !m_file.fileName().isEmpty()) QFile::remove(m_file.fileName());
    }
    bool open() {
        const QFileInfo target(m_target);
        for (int attempt = 0; attempt < 16; ++attempt) {
            m_file.setFileName(QStringLiteral("%1.%2.part")
                                   .arg(m_target)
                                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
            if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                // A replaced archive keeps its permissions, as the old one had them.
                if (target.exists()) m_file.setPermissions(QFile::permissions(m_target));
                return true;
            }
            if (!target.absoluteDir().exists()) break;
        }
        m_file.setFileName(QString());
        return false;
    }
    qint64 write(const char* bytes, qint64 size) { return m_file.write(bytes, size); }
    qint64 write(const QByteArray& bytes) { return m_file.write(bytes); }
    bool commit() {
        const bool written = m_file.flush() && m_file.error() == QFileDevice::NoError;
        m_file.close();
        if (!written || std::rename(QFile::encodeName(m_file.fileName()).constData(),
                                    QFile::encodeName(m_target).constData()) != 0)
            return false;
        m_committed = true;
        return true;
    }

private:
    QString m_target;
    QFile m_file;
    bool m_committed = false;
};

// Copies n bytes from position `from` of in to out, a buffer's size at a
// time; false on a short read or a failed write.
bool copyPart(QFile& in, qint64 from, qint64 n, ReplacingFile& out, bool inverted, QByteArray& buffer) {
    if (n > 0 && !in.seek(from)) return false;
    while (n > 0) {
        const qint64 got = in.read(buffer.data(), std::min<qint64>(n, buffer.size()));
        if (got <= 0) return false;
        if (inverted) InvertJoinedBytes(buffer.data(), size_t(got));
        if (out.write(buffer.constData(), got) != got) return false;
        n -= got;
    }
    return true;
}

QByteArray closingPayload() {
    return QByteArrayLiteral("end of joined archive\r\n");
}

template <typename Fn>
QByteArray mapLines(const QByteArray& text, Fn fn) {
    QByteArray out;
    out.reserve(text.size());
    QList<QByteArray> ends;
    const QList<QByteArray> lines = SplitTextLines(text, &ends);
    for (qsizetype i = 0; i < lines.size(); ++i) out += fn(lines[i]) + ends[i];
    return out;
}

}  // namespace

QByteArray ScrambleLines(const QByteArray& text) {
    return mapLines(text, [](const QByteArray& l) { return ScrambleText(WithoutControlBytes(l)); });
}
QByteArray UnscrambleLines(const QByteArray& text) {
    return mapLines(text, [](const QByteArray& l) { return UnscrambleText(l); });
}

JoinedArchiveWriter::JoinedArchiveWriter(JoinedWriterOptions options)
    : m_options(options),
      m_random(options.seed ? QRandomGenerator(quint32(options.seed ^ (options.seed >> 32)))
                            : QRandomGenerator(QRandomGenerator::global()->generate())) {}

QString JoinedArchiveWriter::memberNameForFile(const QString& fileName, bool keepExtension) {
    if (keepExtension) return fileName;
    return fileName.size() > 4 ? fileName.left(fileName.size() - 4) : fileName;
}

void JoinedArchiveWriter::addMemberEntry(const QString& name, const QByteArray& bytes,
                                         const QString& sourcePath) {
    const int field = m_options.form == JoinedRecordForm::Long ? joined::kLongNameSize : joined::kNameSize;
    Member m;
    // The key is taken from the name exactly as a reader will see it in the field.
    m.name = trimBlanks(decode1256(encode1256(name).left(field)));
    m.key = m.name.toUpper();
    m.bytes = bytes;
    m.sourcePath = sourcePath;
    m_members.append(m);
}

void JoinedArchiveWriter::addMember(const QString& name, const QByteArray& bytes) {
    addMemberEntry(name, bytes, QString());
}

void JoinedArchiveWriter::addFile(const QString& name, const QString& nativePath) {
    addMemberEntry(name, QByteArray(), nativePath);
}

int32_t JoinedArchiveWriter::drawCut(int64_t length) {
    int64_t low = joined::kCutMinimum;
    int64_t high =
        m_options.cutRange == JoinedWriterOptions::CutRange::Media ? length : length - joined::kCutMargin;
    high = std::min(high, kMaxCut);
    if (high < low) return 0;  // too short to cut: stored whole
    int64_t cut = low + int64_t(m_random.bounded(quint64(high - low + 1)));
    if (m_options.cutRange == JoinedWriterOptions::CutRange::Media && cut == length)
        cut -= joined::kCutReduction;
    return int32_t(cut);
}

bool JoinedArchiveWriter::write(const QString& nativeIndexPath, const QString& nativeDataPath,
                                QString* error) {
    auto fail = [&](const QString& text) {
        if (error) *error = text;
        return false;
    };
    m_duplicates.clear();
    m_written.clear();

    QList<Member> members = m_members;
    if (m_options.closingMember && std::none_of(members.begin(), members.end(),
                                                [](const Member& m) { return m.key.startsWith("ZZZ"); })) {
        Member closing;
        closing.name = QString::fromLatin1(joined::kClosingMemberName);
        closing.key = closing.name.toUpper();
        closing.bytes = closingPayload();
        members.append(closing);
    }
    std::stable_sort(members.begin(), members.end(),
                     [](const Member& a, const Member& b) { return a.key < b.key; });

    ReplacingFile data(nativeDataPath);
    if (!data.open()) return fail("cannot write " + nativeDataPath);

    RecordWriter index;
    int64_t offset = 1;
    QString previousKey;
    bool first = true;
    QByteArray buffer;
    int done = 0;
    for (Member& m : members) {
        QByteArray bytes = m.bytes;
        // A file is copied straight from its source, so packing a large movie
        // needs no more memory than a small picture; subtitles are rewritten
        // line by line and so are read whole.
        std::unique_ptr<QFile> source;
        const bool scramble =
            m_options.scrambleSubtitles && m.name.endsWith(QLatin1String(".tit"), Qt::CaseInsensitive);
        if (!m.sourcePath.isEmpty()) {
            source = std::make_unique<QFile>(m.sourcePath);
            if (!source->open(QIODevice::ReadOnly)) return fail("cannot read " + m.sourcePath);
            if (scramble) {
                bytes = source->readAll();
                if (source->error() != QFileDevice::NoError) return fail("cannot read " + m.sourcePath);
                source.reset();
            }
        }
        // Scrambling leaves a line's control bytes out: the length is the packed one.
        if (scramble) bytes = ScrambleLines(bytes);
        const int64_t length = source ? source->size() : bytes.size();
        if (m_options.skipEmpty && length == 0) continue;
        if (offset - 1 + length > std::numeric_limits<int32_t>::max())
            return fail("the archive would pass 2 GB at member " + m.name);
        const int32_t cut = drawCut(length);
        if (source) {
            // The copy buffer grows to the largest member so far, up to a
            // megabyte: packing small files asks for no megabyte each.
            if (buffer.size() < std::min<int64_t>(std::max<int64_t>(length, 1), kChunkSize))
                buffer.resize(qsizetype(std::min<int64_t>(std::max<int64_t>(length, 1), kChunkSize)));
            if (!copyPart(*source, length - cut, cut, data, m_options.inverted, buffer) ||
                !copyPart(*source, 0, length - cut, data, m_options.inverted, buffer))
                return fail("cannot pack " + m.sourcePath + " into " + nativeDataPath);
        } else {
            QByteArray tail = bytes.right(cut);
            QByteArray head = bytes.left(length - cut);
            if (m_options.inverted) {
                InvertJoinedBytes(tail.data(), size_t(tail.size()));
                InvertJoinedBytes(head.data(), size_t(head.size()));
            }
            if (data.write(tail) != tail.size() || data.write(head) != head.size())
                return fail("cannot write " + nativeDataPath);
        }

        if (!first && m.key == previousKey) m_duplicates.append(m.name);
        first = false;
        previousKey = m.key;
        const int32_t split = joined::splitFromCut(cut);
        if (m_options.form == JoinedRecordForm::Long) {
            JoinedIndexEntryLong{m.name, int32_t(offset), split}.write(index);
        } else {
            JoinedIndexEntry{m.name, int32_t(offset), split}.write(index);
        }
        m_written.append(JoinedIndexEntry{m.name, int32_t(offset), split});
        offset += length;
        if (m_options.progress && !m_options.progress(++done, int(members.size()), m.name))
            return fail(QStringLiteral("cancelled"));
    }

    ReplacingFile indexFile(nativeIndexPath);
    if (!indexFile.open() || indexFile.write(index.data()) != index.size())
        return fail("cannot write " + nativeIndexPath);
    if (!data.commit()) return fail("cannot write " + nativeDataPath);
    if (!indexFile.commit()) {
        // A new data file without its index would be read through the old index.
        QFile::remove(nativeDataPath);
        QFile::remove(nativeIndexPath);
        return fail("cannot write " + nativeIndexPath);
    }
    return true;
}

}  // namespace tamsel
