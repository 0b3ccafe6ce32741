/*
 * Turns a module's file name into an address the program can call. The path is worked out from the
 * executable's folder, the file's ELF structure is compared with its real size and with the
 * running program, and only then does dlopen map it. The handle is kept in a table by file name,
 * so later requests go straight to the symbol lookup. Failures travel back as text through the
 * reason pointer, which is written without a null test and left untouched on success.
 */
#include "platform/moduleloader.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QHash>

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstring>

namespace tamsel {
namespace {

// The machine and class the running executable was built for.
bool sameMachineAsThisProgram(const ElfW(Ehdr) & header) {
    QFile self(QStringLiteral("/proc/self/exe"));
    ElfW(Ehdr) own{};
    if (!self.open(QIODevice::ReadOnly) || self.read(reinterpret_cast<char*>(&own), sizeof own) != sizeof own)
        return true;  // nothing to compare with: the loader decides
    return header.e_machine == own.e_machine && header.e_ident[EI_DATA] == own.e_ident[EI_DATA];
}

// True when [offset, offset + length) lies inside a file of the size.
bool inside(quint64 offset, quint64 length, quint64 size) {
    // Subtracting instead of adding offset and length keeps a huge value from a damaged header
    // from wrapping round. With size 1000, offset 900 and length 200, 200 exceeds the 100 bytes
    // left, so the range is refused.
    return offset <= size && length <= size - offset;
}

}  // namespace

QString modulePath(const QString& executableFolder, const QString& fileName) {
    const QString beside = executableFolder + QLatin1Char('/') + fileName;
#ifdef TAMSEL_MODULE_RELATIVE_DIR
    if (QFile::exists(beside)) return beside;
    return QDir::cleanPath(executableFolder + QStringLiteral("/" TAMSEL_MODULE_RELATIVE_DIR "/") + fileName);
#else
    return beside;
#endif
}

QString moduleFileProblem(const QString& path) {
    QFile file(path);
    if (!file.exists()) return QStringLiteral("%1 is missing").arg(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 cannot be read (%2)").arg(path, file.errorString());
    const quint64 size = quint64(file.size());
    // Path and detail are filled in by one arg call, so a percent sign followed by a digit in the
    // path is not taken for a placeholder.
    const QString damaged = QStringLiteral("%1 is damaged (%2)");
    ElfW(Ehdr) header{};
    if (file.read(reinterpret_cast<char*>(&header), sizeof header) != qint64(sizeof header))
        return damaged.arg(path, QStringLiteral("shorter than a module's header"));
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return damaged.arg(path, QStringLiteral("not a module of this system"));
    // The header was read with this program's own word size, so the fields used below mean
    // something only once the class matches.
    if (header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
        header.e_type != ET_DYN || !sameMachineAsThisProgram(header))
        return damaged.arg(path, QStringLiteral("built for another machine or not a shared object"));
    if (header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0 ||
        !inside(header.e_phoff, quint64(header.e_phnum) * sizeof(ElfW(Phdr)), size))
        return damaged.arg(path, QStringLiteral("its program headers lie outside the file"));
    // An offset of 0 means the file has no section table. The table usually sits near the end, so
    // a truncated copy tends to show here.
    if (header.e_shoff != 0 && !inside(header.e_shoff, quint64(header.e_shnum) * header.e_shentsize, size))
        return damaged.arg(path, QStringLiteral("cut short: %1 bytes").arg(size));
    if (!file.seek(qint64(header.e_phoff)))
        return damaged.arg(path, QStringLiteral("its program headers cannot be read"));
    for (int i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment{};
        if (file.read(reinterpret_cast<char*>(&segment), sizeof segment) != qint64(sizeof segment))
            return damaged.arg(path, QStringLiteral("its program headers cannot be read"));
        // The size in the file counts, not the size in memory, which may be larger for zero-filled
        // data.
        if ((segment.p_type == PT_LOAD || segment.p_type == PT_DYNAMIC) &&
            !inside(segment.p_offset, segment.p_filesz, size))
            return damaged.arg(path, QStringLiteral("cut short: %1 bytes").arg(size));
    }
    return {};
}

void* openModule(const QString& path, QString* reason) {
    if (QString problem = moduleFileProblem(path); !problem.isEmpty()) {
        *reason = problem;
        return nullptr;
    }
    // RTLD_NOW makes an unresolved function fail here, with a reason, instead of at its first
    // call.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) *reason = QString::fromLocal8Bit(dlerror());
    return handle;
}

void* moduleEntry(const QString& fileName, const char* entry, QString* reason) {
    // The modules loaded so far, by file name: checked and opened once (one
    // table for the process: the executable holds this code, and the windows
    // module binds to its copy). One that failed is tried again.
    static QHash<QString, void*> loaded;
    // A first request inserts a null handle, and a failed open leaves it null, which is what lets
    // the next call retry.
    void*& handle = loaded[fileName];
    const QString path = modulePath(QCoreApplication::applicationDirPath(), fileName);
    if (!handle) handle = openModule(path, reason);
    if (!handle) return nullptr;
    void* symbol = dlsym(handle, entry);
    if (!symbol) *reason = QStringLiteral("%1 is not a module of this program (it has no %2)").arg(path, QLatin1String(entry));
    return symbol;
}

QString windowsModulePath(const QString& executableFolder) {
    return modulePath(executableFolder, QStringLiteral("libtamsel-windows.so"));
}

QString windowsModuleMessage(const QString& reason) {
    return QStringLiteral("The program's windows could not be loaded: ") + reason;
}

}  // namespace tamsel
