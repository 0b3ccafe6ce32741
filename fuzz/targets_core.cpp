// The formats of the platform and core layers: joined archive indexes, the
// picture libraries, the shaping tables, registry hives, "msg.bin" and WAV
// headers.
#include <QDir>
#include <QImage>

#include "core/globals.h"
#include "core/joinedarchive.h"
#include "core/messagebox.h"
#include "core/persianshaping.h"
#include "fuzztarget.h"
#include "layouts.h"
#include "platform/audioconverter.h"
#include "platform/inifile.h"
#include "platform/picturelibrary.h"
#include "platform/registry.h"
#include "platform/wavedata.h"
#include "rewrites.h"
#include "speech/sr.h"
#include "voice/wavegraph.h"

namespace tamsel::fuzz {
namespace {

// A data file the fuzzed index points into: every offset and length the
// index names is checked against it.
QByteArray patternData() {
    QByteArray d(kArchiveDataBytes, '\0');
    for (int i = 0; i < d.size(); ++i) d[i] = char(i * 7 + i / 251);
    return d;
}

void archiveSetUp(const QString& scratch) {
    useScratchInstallation(scratch);
    writeFile(scratch + "/archive/joined.dlx", patternData());
}

void archiveRun(const QByteArray& input, const QString& scratch) {
    const QString index = scratch + "/archive/Index.idx";
    const QString data = scratch + "/archive/joined.dlx";
    writeFile(index, input);
    JoinedArchive::dropCachedIndexes();
    for (JoinedRecordForm form : {JoinedRecordForm::Short, JoinedRecordForm::Long})
        for (const JoinedIndexEntry& e : ReadJoinedIndex(index, form)) (void)e.Name.size();
    const JoinedArchive archive = JoinedArchive::open(JoinedKind::ClipByPath, index, data);
    QByteArray out;
    int n = 0;
    for (const JoinedIndexEntry& e : archive.entries()) {
        archive.read(e.Name, &out, 1 << 20);
        if (++n == 16) break;
    }
    for (const char* name : {"J5U01L01", "J5U01A01.wav", "J5U01A01.wave1", "zzzz", ""})
        archive.read(QLatin1String(name), &out, 1 << 20);
    JoinedMemberInfo info;
    archive.find(QStringLiteral("J5U01L01"), &info);
    // A member copied out to a file, as pages and sounds are; and the held
    // archive the dictionary reads member after member from.
    for (const char* name : {"J5U01L01", "J5U01A01.wave1"})
        archive.extract(QLatin1String(name), scratch + QStringLiteral("/temp/member.out"));
    const HeldJoinedArchive held(index, data, JoinedRecordForm::Short, true);
    for (const char* name : {"J5U01L01", "zzzz"})
        if (held.find(QLatin1String(name), &info) > 0) held.read(info, &out, 1 << 16);
}

const RegisterFuzzTarget archiveIndex({"archive-index",
                                       "joined archive index (\"Index.idx\", \"index.COX\")",
                                       {"cd*/123.tzh/*/Index.idx", "program/Res/UNI/index.COX"},
                                       archiveSetUp,
                                       archiveRun,
                                       nullptr,
                                       0,
                                       joinedIndexLayout,
                                       {},
                                       {"core/joinedarchive.cpp"},
                                       rewriteJoinedIndex});

void pictureRun(const QByteArray& input, const QString&) {
    const std::unique_ptr<PictureLibrary> library = PictureLibrary::fromBytes(input);
    if (!library) return;
    int n = 0;
    for (const QString& name : library->names()) {
        const QImage image = library->picture(name);
        (void)image.isNull();
        (void)library->dib(name).size();
        if (++n == 24) break;
    }
    (void)library->picture(QStringLiteral("no such picture")).isNull();
}

const RegisterFuzzTarget pictureLibrary({"picture-library",
                                         "picture library (resource DLL)",
                                         {"program/Res/dll/*.dll", "program/Res/dll/editions/*.dll"},
                                         useScratchInstallation,
                                         pictureRun,
                                         nullptr,
                                         0,
                                         portableExecutableLayout,
                                         {},
                                         {"platform/picturelibrary.cpp"}});

void shapingRun(const QByteArray& input, const QString& scratch) {
    const QString path = scratch + "/cd1/123.tzh/bin/CharMicrosoft.bin";
    writeFile(path, input);
    if (!LoadShapingTablesFrom(path)) return;
    const QString line = QString::fromUtf8("\u0633\u0644\u0627\u0645 \u062F\u0646\u06CC\u0627 123 abc");
    for (bool mode : {false, true}) {
        (void)ShapePersianText(line, QStringLiteral("Tarkib"), mode);
        (void)ShapePersianLines(line + "\r\n" + line, QStringLiteral("Flash"), mode);
    }
}

const RegisterFuzzTarget shaping({"shaping-tables",
                                  "Persian shaping tables (\"CharMicrosoft.bin\")",
                                  {"cd*/123.tzh/bin/CharMicrosoft.bin"},
                                  useScratchInstallation,
                                  shapingRun,
                                  nullptr,
                                  0,
                                  shapingTablesLayout,
                                  {},
                                  {"core/persianshaping.cpp"}});

void registryRun(const QByteArray& input, const QString& scratch) {
    const IniContent parsed = parseIni(input);
    (void)writeIni(parsed.values);
    Registry registry;
    const QString root = scratch + "/hive";
    QDir(root).removeRecursively();
    registry.setRoot(root);
    writeFile(registry.hivePath(Hive::CurrentUser), input);
    QString value;
    int n = 0;
    for (auto it = parsed.values.cbegin(); it != parsed.values.cend() && n < 16; ++it, ++n) {
        QString key = it.key();
        key.replace(QLatin1Char('/'), QLatin1Char('\\'));
        const qsizetype cut = key.lastIndexOf(QLatin1Char('\\'));
        registry.read(Hive::CurrentUser, key.left(std::max<qsizetype>(cut, 0)), key.mid(cut + 1), &value);
        (void)registry.subKeys(Hive::CurrentUser, key.left(std::max<qsizetype>(cut, 0)));
    }
    registry.read(Hive::CurrentUser, QStringLiteral("software\\tamsellanguageprops\\21300"),
                  QStringLiteral("runfromhard"), &value);
    // A change rewrites the hive from what could be read (or is refused);
    // a save is slow beside a read, so one input in four tries it.
    if (qHash(input) % 4 == 0)
        registry.write(Hive::CurrentUser, QStringLiteral("software\\fuzz"), QStringLiteral("value"),
                       QStringLiteral("a \"b\"\r\n"));
}

const RegisterFuzzTarget registryHive(
    {"registry-hive", "registry hive (INI)", {"registry/*.ini"}, useScratchInstallation, registryRun, nullptr, 0,
     textLinesLayout, iniTokens(), {"platform/inifile.cpp", "platform/registry.cpp"}});

void messagesRun(const QByteArray& input, const QString& scratch) {
    const QString path = scratch + "/cd1/123.tzh/bin/msg.bin";
    writeFile(path, input);
    QString text;
    for (int number : {0, 1, 2, 7, 40, 100, 255, 1000, 65535, -1}) ReadMessageFile(path, number, &text);
}

const RegisterFuzzTarget messages({"msg-bin",
                                   "numbered messages (\"msg.bin\")",
                                   {"cd*/123.tzh/bin/msg.bin"},
                                   useScratchInstallation,
                                   messagesRun,
                                   nullptr,
                                   0,
                                   textLinesLayout,
                                   lineTokens(),
                                   {"core/messagebox.cpp"}});

void waveRun(const QByteArray& input, const QString& scratch) {
    // The voice windows' own reading of the header and samples.
    (void)wavegraph::readHeader(input);
    (void)wavegraph::cutWave(input, 0, 0, true);
    (void)wavegraph::cutWave(input, 100, 900, false);
    QImage graph(521, 121, QImage::Format_RGB32);
    graph.fill(Qt::white);
    wavegraph::drawWaveform(graph, input, Qt::green);
    (void)wavegraph::graphLoudness(input);
    (void)wavegraph::compareLoudness(input);
    // The recorder's padding walks the chunks in place.
    const QString padded = scratch + "/temp/padded.wav";
    writeFile(padded, input);
    SR::AddSilentSoundFile(padded, 500);
    // libsndfile's reading, and the conversion every recording goes through.
    const QString path = scratch + "/temp/input.wav";
    writeFile(path, input);
    WaveData wave;
    if (wave.load(path)) (void)wave.frameAt(500);
    AudioConverter::convertToWav(path, scratch + "/temp/converted.wav", 16000);
}

const RegisterFuzzTarget waveHeaders({"wav-header",
                                      "WAV files (RIFF header and chunks)",
                                      {"program/123.tzh/*/*.wav", "program/Res/*/*.wav",
                                       "sources/cd*/123.tzh/*/*.wav"},
                                      useScratchInstallation,
                                      waveRun,
                                      nullptr,
                                      16 * 1024,
                                      riffLayout,
                                      {},
                                      {"voice/wavegraph.cpp", "platform/wavedata.cpp"}});

}  // namespace
}  // namespace tamsel::fuzz
