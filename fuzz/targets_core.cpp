// The formats of the platform and core layers: joined archive indexes, the
// picture libraries, the shaping tables, registry hives, "msg.bin" and WAV
// headers.
#include <QDir>
#include <QImage>

#include "core/globals.h"
#include "core/joinedarchive.h"
#include "core/messagebox.h"
#include "core/persianshaping.h"
#include "core/shapingtables.h"
#include "platform/codec1256.h"
#include "fuzztarget.h"
#include "layouts.h"
#include "platform/audioconverter.h"
#include "platform/inifile.h"
#include "platform/picturelibrary.h"
#include "platform/registry.h"
#include "platform/wavedata.h"
#include "progress/chart.h"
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
    // The sentence clips' and word clips' archives in the content folders.
    for (const char* folder : {"A", "d"})
        writeFile(scratch + "/cd1/123.tzh/" + folder + "/Joined.DLX", patternData());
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
    // The same index as the sentence clips' (long records, the cut taken as
    // stored) and the word clips' (short records, no retried cut), each
    // member it names read and copied out.
    for (const auto& [kind, folder] : {std::pair{JoinedKind::SentenceClip, "A"}, std::pair{JoinedKind::WordClip, "d"}}) {
        writeFile(scratch + "/cd1/123.tzh/" + folder + "/Index.idx", input);
        JoinedArchive::dropCachedIndexes();
        const JoinedArchive clips = JoinedArchive::open(kind, QStringLiteral("Index.idx"));
        int k = 0;
        for (const JoinedIndexEntry& e : clips.entries()) {
            clips.read(e.Name.trimmed(), &out, 1 << 20);
            if (++k == 4) {
                clips.extract(e.Name.trimmed(), scratch + QStringLiteral("/temp/clip.out"));
                break;
            }
        }
        clips.read(QStringLiteral("J5U01A01.wave1"), &out, 1 << 20);
    }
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
                                         {"platform/picturelibrary.cpp", "platform/dibdecode.cpp"}});

// A text of every byte the tables name, each beside letters, separators and
// Latin, so the tables' own classes decide each character's form.
QString shapingText(const ShapingTables& t) {
    QByteArray b = " \xD3\xE1\xC7\xE3 \xCF\xE4\xED\xC7 123 abc \xE1\xC7\xE1\xC7\xE1 \xDC\x9D\x98 . - / ! _ [x] :\t";
    for (const QByteArray* f : {&t.letters, &t.separators, &t.rightJoining, &t.nonLeftJoining, &t.dualJoining,
                                &t.alef, &t.lam, &t.special1, &t.special2, &t.special3, &t.mirrorA, &t.mirrorB})
        for (char ch : *f) {
            if (ch == '\0' || ch == '\r' || ch == '\n') continue;
            b += ch;
            b += '\xE1';  // lam
            b += ch;
            b += ' ';
        }
    for (int ch = 0x80; ch < 0x100; ++ch) b += char(ch);
    return decode1256(b);
}

void shapingRun(const QByteArray& input, const QString& scratch) {
    const QString path = scratch + "/cd1/123.tzh/bin/CharMicrosoft.bin";
    writeFile(path, input);
    // The tables are read once a run: each input starts the program afresh.
    StartupState& s = startup();
    s.gShapingTables = ShapingTables{};
    s.gShapingTablesReported = false;
    BuildMeaningNotFoundTexts();
    if (!LoadShapingTablesFrom(path)) return;
    (void)serializeShapingTables(s.gShapingTables);
    const QString line = shapingText(s.gShapingTables);
    for (const char* family : {"Tarkib", "Vajeh", "Parwin", "Flash", "Lohnegar", " "}) {
        (void)ShapePersianText(line, QLatin1String(family), true);
        (void)ShapePersianLines(line + "\r\n\r\n" + line.left(40), QLatin1String(family), true);
        QString word = line.mid(1, 12);
        bool inserted = false;
        ShapePersianWord(word, QLatin1String(family), inserted);
    }
    (void)ShapePersianText(line, QStringLiteral("Tarkib"), false);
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
                                  {"core/persianshaping.cpp", "core/shapingtables.cpp"},
                                  rewriteShapingTables});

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
    for (int number : {0, 1, 2, 7, 40, 100, 147, 154, 255, 1000, 65535, -1}) ReadMessageFile(path, number, &text);
    // The numbers the file's own lines begin with, asked as the windows ask
    // (the file found through the content folders, the program's own text
    // when it has none).
    int asked = 0;
    for (const QByteArray& line : input.split('\n')) {
        bool ok = false;
        const int number = line.left(3).toInt(&ok);
        if (ok && number >= 0 && number <= 32767) (void)GetMessageText(int16_t(number));
        if (++asked == 8) break;
    }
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
                                   {"core/messagebox.cpp"},
                                   rewriteMessages});

void waveRun(const QByteArray& input, const QString& scratch) {
    // The voice windows' own reading of the header and samples: the cut of a
    // sentence (by times, whole and trimmed), the graphs at the window's size
    // and at edges, and the loudness chart of a recording beside its model.
    (void)wavegraph::readHeader(input);
    (void)wavegraph::cutWave(input, 0, 0, true);
    (void)wavegraph::cutWave(input, 100, 900, false);
    (void)wavegraph::cutWave(input, 1, 2147483647, true);
    (void)wavegraph::cutWave(input, 900, 100, true);
    for (const QSize size : {QSize(521, 121), QSize(1, 3), QSize(4000, 2)}) {
        QImage graph(size, QImage::Format_RGB32);
        graph.fill(Qt::white);
        wavegraph::drawWaveform(graph, input, Qt::green);
    }
    (void)wavegraph::graphLoudness(input);
    (void)wavegraph::compareLoudness(input);
    Chart chart;
    for (bool compare : {false, true}) wavegraph::fillLoudnessChart(chart, {input, input.left(input.size() / 2)}, compare);
    // The recorder's padding walks the chunks in place.
    const QString padded = scratch + "/temp/padded.wav";
    writeFile(padded, input);
    SR::AddSilentSoundFile(padded, 500);
    // libsndfile's reading, and the conversion every recording goes through.
    const QString path = scratch + "/temp/input.wav";
    writeFile(path, input);
    wavegraph::cutSoundFile(path, scratch + "/temp/cut.wav", 200, 700, true);
    WaveData wave;
    if (wave.load(path)) {
        (void)wave.frameAt(500);
        (void)wave.frameAt(-1);
        wave.replaceFrom(wave.frameAt(100), QVector<int16_t>(64, 1000));
        (void)wave.encode();
    }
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
                                      {"voice/wavegraph.cpp", "platform/wavedata.cpp"},
                                      rewriteWaveHeader});

}  // namespace
}  // namespace tamsel::fuzz
