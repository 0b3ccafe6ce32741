/*
 * Builds the list of mounted volumes and works out each one's label and kind from its device path.
 * The label sources are tried in turn until one gives a name: the storage info, the by-label
 * links, and for optical volumes the disc's own descriptor. Folders named in the environment
 * variable are then appended as if they were discs.
 */
#include "platform/volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QRegularExpression>

#include "platform/logger.h"

namespace tamsel {
namespace {

// /dev/disk/by-label names escape blanks and other bytes as \xHH.
QString unescapeLabel(const QString& name) {
    // Collected as bytes and decoded at the end, since one UTF-8 character may be spread over
    // several escapes: "\xc3\xa9" is a single letter.
    QByteArray out;
    const QByteArray in = name.toUtf8();
    for (int i = 0; i < in.size(); ++i) {
        if (in[i] == '\\' && i + 3 < in.size() && in[i + 1] == 'x') {
            bool ok = false;
            const int v = in.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                out.append(char(v));
                // With the loop's own step this passes the four characters of an escape:
                // "DISC\x201" becomes "DISC 1".
                i += 3;
                continue;
            }
        }
        out.append(in[i]);
    }
    return QString::fromUtf8(out);
}

QString labelFromByLabel(const QString& device) {
    const QString canonical = QFileInfo(device).canonicalFilePath();
    // A dangling link also has an empty canonical path and would otherwise match a device that
    // does not exist.
    if (canonical.isEmpty()) return {};
    QDir dir(QStringLiteral("/dev/disk/by-label"));
    // The links lead to device files, which Qt lists only with the System filter.
    for (const QFileInfo& link : dir.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        if (link.canonicalFilePath() == canonical) return unescapeLabel(link.fileName());
    }
    return {};
}

// A device text that names no existing file gives an empty name, which list() checks before it
// asks for a flag.
QString blockName(const QString& device) {
    return QFileInfo(QFileInfo(device).canonicalFilePath()).fileName();
}

bool sysFlag(const QString& block, const char* file) {
    QFile f(QStringLiteral("/sys/block/%1/%2").arg(block, QLatin1String(file)));
    return f.open(QIODevice::ReadOnly) && f.readAll().trimmed() == "1";
}

bool isOpticalDevice(const QString& device, const QByteArray& fsType) {
    const QString block = blockName(device);
    if (block.startsWith(QLatin1String("sr")) || block.startsWith(QLatin1String("scd"))) return true;
    // The file system type also catches a disc image mounted through a device of another name.
    return fsType == "iso9660" || fsType == "udf";
}

}  // namespace

QString Volumes::iso9660Label(const QString& devicePath) {
    QFile f(devicePath);
    // The descriptors start at sector 16 of 2048 bytes, that is at byte 32768.
    if (!f.open(QIODevice::ReadOnly) || !f.seek(16 * 2048)) return {};
    const QByteArray pvd = f.read(2048);
    // Type 1, "CD001", version 1; the volume identifier is 32 a-characters at 40.
    if (pvd.size() < 72 || pvd[0] != 1 || pvd.mid(1, 5) != "CD001") return {};
    return QString::fromLatin1(pvd.mid(40, 32)).trimmed();
}

const char* const Volumes::kDeveloperSetting = "TAMSEL_DEV_VOLUMES";

QList<VolumeInfo> Volumes::developerVolumes(const QString& setting) {
    QList<VolumeInfo> result;
    static const QRegularExpression separators(QStringLiteral("[;\\r\\n]"));
    for (const QString& raw : setting.split(separators, Qt::SkipEmptyParts)) {
        const QString entry = raw.trimmed();
        if (entry.isEmpty()) continue;
        // Split at the first "=", so the folder may contain more of them: "DISC1=/srv/a=b" gives
        // "/srv/a=b". Without any, the label stays empty and the entry is refused below.
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        const QString label = eq < 0 ? QString() : entry.left(eq).trimmed();
        const QString folder = eq < 0 ? QString() : entry.mid(eq + 1).trimmed();
        bool printable = !label.isEmpty() && label.size() <= 32;
        for (const QChar c : label) printable &= c.isPrint();
        const QFileInfo info(folder);
        if (!printable || !info.isAbsolute() || !info.isDir()) {
            logWarning(QStringLiteral("%1: entry \"%2\" skipped (wants LABEL=FOLDER, an absolute existing "
                                      "folder and a label of 1 to 32 printable characters)")
                           .arg(QLatin1String(kDeveloperSetting), entry));
            continue;
        }
        VolumeInfo v;
        v.root = info.canonicalFilePath();
        if (!v.root.endsWith(QLatin1Char('/'))) v.root += QLatin1Char('/');
        v.label = label;
        v.optical = true;
        v.removable = true;
        v.developer = true;
        result.append(v);
    }
    return result;
}

QList<VolumeInfo> Volumes::list() {
    QList<VolumeInfo> result;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        if (!s.isValid() || !s.isReady()) continue;
        VolumeInfo v;
        v.root = s.rootPath();
        if (!v.root.endsWith(QLatin1Char('/'))) v.root += QLatin1Char('/');
        v.device = QString::fromLocal8Bit(s.device());
        v.optical = isOpticalDevice(v.device, s.fileSystemType());
        const QString block = blockName(v.device);
        v.removable = v.optical || (!block.isEmpty() && sysFlag(block, "removable"));
        v.label = s.name();
        // Sources such as tmpfs or a network share have no device node to look up.
        if (v.label.isEmpty() && v.device.startsWith(QLatin1String("/dev/")))
            v.label = labelFromByLabel(v.device);
        // Left to the last because it opens and reads the device itself; when that fails the label
        // stays empty.
        if (v.label.isEmpty() && v.optical) v.label = iso9660Label(v.device);
        result.append(v);
    }
    // Developer discs after the machine's own.
    if (qEnvironmentVariableIsSet(kDeveloperSetting))
        result += developerVolumes(qEnvironmentVariable(kDeveloperSetting));
    return result;
}

}  // namespace tamsel
