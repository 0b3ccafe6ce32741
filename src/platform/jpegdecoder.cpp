#include "platform/jpegdecoder.h"

#include <QImageReader>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>  // jpeglib.h wants FILE declared
#include <cstdlib>
#include <limits>

#include <jpeglib.h>

#include "platform/dynamiclibrary.h"
#include "platform/logger.h"

namespace tamsel {

namespace {

// libjpeg is opened by the decode worker's warm-up, or else when the first
// page picture decodes, so start-up does not map it.
struct JpegApi {
    decltype(&jpeg_std_error) stdError = nullptr;
    decltype(&jpeg_CreateDecompress) createDecompress = nullptr;
    decltype(&jpeg_mem_src) memorySource = nullptr;
    decltype(&jpeg_read_header) readHeader = nullptr;
    decltype(&jpeg_start_decompress) startDecompress = nullptr;
    decltype(&jpeg_read_scanlines) readScanlines = nullptr;
    decltype(&jpeg_finish_decompress) finishDecompress = nullptr;
    decltype(&jpeg_destroy_decompress) destroyDecompress = nullptr;
};

const JpegApi* jpegApi(QString* why) {
    static const struct Loaded {
        JpegApi api;
        QString why;
    } loaded = [] {
        Loaded l;
        QString error;
        void* handle = DynamicLibrary::open({"libjpeg.so.62", "libjpeg.so"}, &error);
        if (!handle) {
            l.why = QStringLiteral("libjpeg is not installed: %1").arg(error);
            logWarning(l.why);
            return l;
        }
        JpegApi a;
        DynamicLibrary::Resolver resolve(handle);
        resolve("jpeg_std_error", &a.stdError);
        resolve("jpeg_CreateDecompress", &a.createDecompress);
        resolve("jpeg_mem_src", &a.memorySource);
        resolve("jpeg_read_header", &a.readHeader);
        resolve("jpeg_start_decompress", &a.startDecompress);
        resolve("jpeg_read_scanlines", &a.readScanlines);
        resolve("jpeg_finish_decompress", &a.finishDecompress);
        resolve("jpeg_destroy_decompress", &a.destroyDecompress);
        if (!resolve.missing().isEmpty()) {
            l.why = QStringLiteral("the installed libjpeg lacks \"%1\"").arg(resolve.missing());
            logWarning(l.why);
            return l;
        }
        l.api = a;
        return l;
    }();
    if (!loaded.why.isEmpty()) {
        if (why) *why = loaded.why;
        return nullptr;
    }
    return &loaded.api;
}

// libjpeg reports errors through a callback that must not return: it jumps
// back to the decode, which gives up. Warnings (a picture cut short, say) are
// counted: such a picture is left to Qt's reader, which decides what of it
// to show as it always has.
struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX] = {};
    int warnings = 0;
};

[[noreturn]] void onError(j_common_ptr info) {
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    trap->manager.format_message(info, trap->message);
    std::longjmp(trap->back, 1);
}

void onMessage(j_common_ptr info, int level) {
    if (level < 0) ++reinterpret_cast<ErrorTrap*>(info->err)->warnings;
}

// libjpeg-turbo's colour conversion writes a row that starts on a 16-byte
// boundary (32 with AVX2) with non-temporal stores, past the caches, and the
// page's paint then reads those rows back from memory. Measured here, a page
// 1400 pixels wide decoded its top rows a tenth slower with every row so
// placed than with none, and a page 908 pixels wide with every other row so
// placed a tenth slower as well; which a picture got depended on where the
// heap happened to put it. A decoded picture's memory therefore starts 4
// bytes past a 16-byte boundary: with an even width (rows a multiple of 8
// bytes long) no row starts on one; with an odd width one row in four at most,
// wherever the picture is put.
QImage newDecodedPicture(int width, int height) {
    const qsizetype bytesPerLine = qsizetype(width) * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(height);
    constexpr std::size_t kBoundary = 16, kPast = 4;
    void* block = std::malloc(bytes + kBoundary);
    if (!block) return {};
    const std::size_t skip = (kBoundary + kPast - std::uintptr_t(block) % kBoundary) % kBoundary;
    QImage picture(
        static_cast<uchar*>(block) + skip, width, height, bytesPerLine, QImage::Format_RGB32,
        [](void* info) { std::free(info); }, block);
    if (picture.isNull()) std::free(block);
    return picture;
}

// Everything that lives across the jump is plain data: no destructor may be
// skipped by longjmp. Each step arms the jump itself before it calls libjpeg.

// The header read and the decompression started, the picture made (or its
// memory reused) at the picture's size.
bool begin(const JpegApi& jpeg, const unsigned char* bytes, unsigned long size, jpeg_decompress_struct* info,
           ErrorTrap* trap, QImage* picture) {
    if (setjmp(trap->back)) return false;
    jpeg.createDecompress(info, JPEG_LIB_VERSION, sizeof(*info));
    jpeg.memorySource(info, bytes, size);
    if (jpeg.readHeader(info, TRUE) != JPEG_HEADER_OK) return false;
    if (info->jpeg_color_space != JCS_YCbCr && info->jpeg_color_space != JCS_GRAYSCALE &&
        info->jpeg_color_space != JCS_RGB)
        return false;
    info->out_color_space = JCS_EXT_BGRX;  // little-endian 0xffRRGGBB: the pad byte comes out 0xFF
    jpeg.startDecompress(info);
    const int width = int(info->output_width), height = int(info->output_height);
    // The same bound Qt's readers keep to: a header cannot make us allocate more.
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (limit > 0 && qint64(width) * height * 4 > limit) return false;
    if (picture->width() != width || picture->height() != height || picture->format() != QImage::Format_RGB32)
        *picture = newDecodedPicture(width, height);
    return !picture->isNull();  // null: too large to hold
}

// The rows from the next one down to at least `until` (all of them past the
// last), into the picture's rows; at the last row the decompression is
// finished. False when libjpeg gave up, or warned by the end.
bool readRows(const JpegApi& jpeg, jpeg_decompress_struct* info, ErrorTrap* trap, QImage* picture,
              JDIMENSION until) {
    if (setjmp(trap->back)) return false;
    // Row addresses from the picture's own memory: scanLine() would check for
    // sharing at every row.
    const qsizetype rowBytes = picture->bytesPerLine();
    uchar* const pixels = picture->bits();
    const JDIMENSION last = std::min(until, info->output_height);
    while (info->output_scanline < last) {
        const qsizetype first = info->output_scanline;
        JSAMPROW rows[8];
        JDIMENSION count = 0;
        for (; count < 8 && info->output_scanline + count < info->output_height; ++count)
            rows[count] = pixels + (first + count) * rowBytes;
        const JDIMENSION got = jpeg.readScanlines(info, rows, count);
        if (got == 0) return false;
    }
    if (info->output_scanline == info->output_height) jpeg.finishDecompress(info);
    return trap->warnings == 0;
}

QString failure(const ErrorTrap& trap) {
    return trap.message[0] ? QString::fromLocal8Bit(trap.message)
                           : QStringLiteral("not a JPEG picture libjpeg decodes to RGB");
}

}  // namespace

bool warmJpegDecoder() {
    return jpegApi(nullptr) != nullptr;
}

// One decode, from its header to its last row.
struct JpegRowDecode::State {
    const JpegApi* jpeg = nullptr;
    jpeg_decompress_struct info{};  // zeroed: destroying it is safe even if creating it failed
    ErrorTrap trap;
    QByteArray data;  // the bytes libjpeg reads from, kept until the last row
    QSize size;

    ~State() {
        if (jpeg) jpeg->destroyDecompress(&info);
    }
};

JpegRowDecode::JpegRowDecode() = default;
JpegRowDecode::~JpegRowDecode() = default;

bool JpegRowDecode::start(const QByteArray& data, QImage* picture, int rows, QString* why) {
    m_state.reset();
    const JpegApi* jpeg = jpegApi(why);
    if (!jpeg) return false;
    auto state = std::make_unique<State>();
    state->jpeg = jpeg;
    state->data = data;
    state->info.err = jpeg->stdError(&state->trap.manager);
    state->trap.manager.error_exit = onError;
    state->trap.manager.emit_message = onMessage;
    const auto* bytes = reinterpret_cast<const unsigned char*>(state->data.constData());
    if (!begin(*jpeg, bytes, static_cast<unsigned long>(state->data.size()), &state->info, &state->trap,
               picture) ||
        !readRows(*jpeg, &state->info, &state->trap, picture, JDIMENSION(std::max(rows, 0)))) {
        if (why) *why = failure(state->trap);
        return false;
    }
    state->size = picture->size();
    m_state = std::move(state);
    return true;
}

int JpegRowDecode::rowsDone() const {
    return m_state ? int(m_state->info.output_scanline) : 0;
}

bool JpegRowDecode::finished() const {
    return m_state && m_state->info.output_scanline == m_state->info.output_height;
}

bool JpegRowDecode::finish(QImage* picture, QString* why) {
    const bool ok = advance(picture, std::numeric_limits<int>::max(), why);
    m_state.reset();  // libjpeg and the bytes let go
    return ok;
}

bool JpegRowDecode::advance(QImage* picture, int rows, QString* why) {
    if (!m_state || picture->size() != m_state->size || picture->format() != QImage::Format_RGB32) {
        if (why) *why = QStringLiteral("no decode to finish into this picture");
        return false;
    }
    State& s = *m_state;
    const JDIMENSION until = JDIMENSION(std::clamp<qint64>(rows, 0, s.info.output_height));
    const bool ok = readRows(*s.jpeg, &s.info, &s.trap, picture, until);
    if (!ok && why) *why = failure(s.trap);
    if (!ok) m_state.reset();  // given up: libjpeg and the bytes let go
    return ok;
}

bool decodeJpegRgb32(const QByteArray& data, QImage* picture, QString* why) {
    JpegRowDecode decode;
    return decode.start(data, picture, std::numeric_limits<int>::max(), why);
}

}  // namespace tamsel
