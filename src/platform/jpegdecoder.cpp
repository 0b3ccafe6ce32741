#include "platform/jpegdecoder.h"

#include <QImageReader>

#include <csetjmp>
#include <cstdio>  // jpeglib.h wants FILE declared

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

// Everything that lives across the jump is plain data: no destructor may be
// skipped by longjmp.
bool decode(const JpegApi& jpeg, const unsigned char* bytes, unsigned long size, jpeg_decompress_struct* info,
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
        *picture = QImage(width, height, QImage::Format_RGB32);
    if (picture->isNull()) return false;  // too large to hold
    // Row addresses from the picture's own memory: scanLine() would check for
    // sharing at every row.
    const qsizetype rowBytes = picture->bytesPerLine();
    uchar* const pixels = picture->bits();
    while (info->output_scanline < info->output_height) {
        const qsizetype first = info->output_scanline;
        JSAMPROW rows[8];
        JDIMENSION count = 0;
        for (; count < 8 && info->output_scanline + count < info->output_height; ++count)
            rows[count] = pixels + (first + count) * rowBytes;
        const JDIMENSION got = jpeg.readScanlines(info, rows, count);
        if (got == 0) return false;
    }
    jpeg.finishDecompress(info);
    return trap->warnings == 0;
}

}  // namespace

bool warmJpegDecoder() {
    return jpegApi(nullptr) != nullptr;
}

bool decodeJpegRgb32(const QByteArray& data, QImage* picture, QString* why) {
    const JpegApi* jpeg = jpegApi(why);
    if (!jpeg) return false;
    jpeg_decompress_struct info{};  // zeroed: destroying it is safe even if creating it failed
    ErrorTrap trap;
    info.err = jpeg->stdError(&trap.manager);
    trap.manager.error_exit = onError;
    trap.manager.emit_message = onMessage;
    const bool ok = decode(*jpeg, reinterpret_cast<const unsigned char*>(data.constData()),
                           static_cast<unsigned long>(data.size()), &info, &trap, picture);
    jpeg->destroyDecompress(&info);
    if (!ok && why)
        *why = trap.message[0] ? QString::fromLocal8Bit(trap.message)
                               : QStringLiteral("not a JPEG picture libjpeg decodes to RGB");
    return ok;
}

}  // namespace tamsel
