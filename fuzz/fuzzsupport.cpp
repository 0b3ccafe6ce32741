/*
 * Sets up a scratch installation for a fuzz worker and supplies the helpers that describe an
 * input's structure. The folder tree is made first, then the process-wide globals are pointed into
 * it, so program code run afterwards resolves its paths there. The layout helpers only read the
 * input and append absolute positions, which the mutator later writes to or cuts at.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/appcontext.h"
#include "core/editiontable.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "fuzztarget.h"
#include "platform/registry.h"

namespace tamsel::fuzz {

bool writeFile(const QString& nativePath, const QByteArray& bytes) {
    // A folder that cannot be made is not reported here; it shows as the open below failing.
    QDir().mkpath(QFileInfo(nativePath).path());
    QFile f(nativePath);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

void useScratchInstallation(const QString& scratch) {
    // Never the user's own registry or application data.
    qputenv("TAMSEL_REGISTRY_DIR", QFile::encodeName(scratch + QStringLiteral("/registry")));
    qputenv("TAMSEL_APPDATA_DIR", QFile::encodeName(scratch + QStringLiteral("/appdata")));
    appContext().registry().setRoot(scratch + QStringLiteral("/registry"));
    for (const char* folder :
         {"program/Res/default", "program/Res/UNI", "cd1/123.tzh/bin", "temp", "appdata"})
        QDir().mkpath(scratch + QLatin1Char('/') + QLatin1String(folder));
    applyEditionConstants(21, 300);
    StartupState& s = startup();
    s.gEditionId = 21;
    s.gUserName = QStringLiteral("default");
    s.gTempFolder = toWindowsPath(scratch + QStringLiteral("/temp/"));
    EditionConstants& e = edition();
    e.gProgramFolder = toWindowsPath(scratch + QStringLiteral("/program/"));
    e.gContentRoot = toWindowsPath(scratch + QStringLiteral("/cd1/"));
    e.gRunFromCd = false;
}

}  // namespace tamsel::fuzz

namespace tamsel::fuzz {

// Needs at >= 0 and a width of at most 4. Bytes 34 12 read with width 2 give 0x1234.
quint32 readLe(const QByteArray& d, qsizetype at, int width) {
    quint32 v = 0;
    for (int b = 0; b < width && at + b < d.size(); ++b) v |= quint32(uchar(d[at + b])) << (8 * b);
    return v;
}

void addFixedRecords(InputLayout& layout, const QByteArray& d, qsizetype start, qsizetype recordSize,
                     const QList<LayoutField>& fieldsInRecord, int maxRecords) {
    // A size of 0 would add the same empty record until maxRecords.
    if (recordSize <= 0 || start < 0) return;
    int n = 0;
    // A short tail is left out: 50 bytes in 20-byte records give records at 0 and 20.
    for (qsizetype at = start; at + recordSize <= d.size() && n < maxRecords; at += recordSize, ++n) {
        layout.records.append({at, recordSize});
        for (const LayoutField& f : fieldsInRecord) layout.fields.append({at + f.at, f.width, f.role});
    }
}

void addLines(InputLayout& layout, const QByteArray& d, int maxLines) {
    qsizetype start = 0;
    for (int n = 0; start < d.size() && n < maxLines; ++n) {
        qsizetype end = d.indexOf('\n', start);
        // The LF belongs to its line, so "a\nb" gives spans {0, 2} and {2, 1}.
        end = end < 0 ? d.size() : end + 1;
        layout.records.append({start, end - start});
        start = end;
    }
}

}  // namespace tamsel::fuzz
