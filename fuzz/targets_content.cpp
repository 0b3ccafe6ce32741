// The page's own formats: object files, "param1.def" and subtitle cues.
#include <QFile>

#include "core/joinedarchive.h"
#include "fuzztarget.h"
#include "layouts.h"
#include "movie/subtitlecues.h"
#include "rewrites.h"
#include "viewer/answermarking.h"
#include "viewer/pagefiles.h"
#include "viewer/pageobject.h"

namespace tamsel::fuzz {
namespace {

// Every file the page window asks for is the fuzzed input, as the archive
// member (".Con", ".Can") and as the learner's files in the user folder.
class InputLocator : public PageFileLocator {
public:
    // The folder is kept as a copy, the input only by reference.
    InputLocator(const QByteArray& input, const QString& folder) : m_input(input), m_folder(folder) {}
    // Each call writes the input over the path it returns, so a file changed through an earlier
    // answer holds the input again once its name is resolved anew.
    QString resolve(const QString& fileName) override {
        const QString path = m_folder + QLatin1Char('/') + fileName;
        writeFile(path, m_input);
        return path;
    }
    // The member's name has no effect; tempName alone decides the path, under the folder's "temp".
    QString extractObjectMember(const QString& memberName, const QString& tempName) override {
        const QString path = m_folder + QStringLiteral("/temp/") + tempName;
        writeFile(path, m_input);
        Q_UNUSED(memberName);
        return path;
    }
    // Answers from memory without touching a file, and reports success whatever names are asked
    // for.
    bool readObjectMember(const QString&, const QString&, QByteArray* data) override {
        *data = m_input;
        return true;
    }

private:
    // A reference, so the bytes must outlive the locator; both runs below keep the locator as a
    // local beside their own input parameter.
    const QByteArray& m_input;
    QString m_folder;
};

// The input is parsed directly first, then loaded and saved twice through PageFiles, which gets
// its bytes from the locator.
void pageObjectsRun(const QByteArray& input, const QString& scratch) {
    QVector<PageObject> objects = parsePageObjects(input);
    (void)answerObjects(objects);
    for (const PageObject& o : objects) (void)hasSafeFileNames(o);
    (void)textBoxTabOrder(objects, false);
    (void)serializePageObjects(objects);
    // Nothing reads this list afterwards: the loads below start from the locator's bytes, so a
    // change made here cannot reach them.
    DeleteAnObject(objects);
    InputLocator locator(input, scratch + QStringLiteral("/page"));
    PageFiles files(locator);
    // Two of the four option pairs are run: designMode off with ravelinPack on, then the reverse.
    for (bool design : {false, true}) {
        PageLoadOptions options;
        options.designMode = design;
        options.ravelinPack = !design;
        // Three layers are loaded but four saved: PFCan is asked for only when writing, and the
        // save goes under another page name.
        const PageLoadResult loaded = files.load(QStringLiteral("J5U01L01"), {PFCon, PFVar, PFCav}, options);
        (void)serializePageObjects(loaded.objects);
        // The page put away as it is left: each layer it may write, written
        // from what was loaded.
        files.save(QStringLiteral("J5U01L02"), {PFCon, PFVar, PFCan, PFCav}, loaded.objects, design);
    }
}

// Constructed during static initialisation, so no call has to name it. The nullptr stands where
// the backup target passes its function of built seeds.
const RegisterFuzzTarget pageObjects({"page-objects",
                                      "page object files (\".Con\", \".Can\", \".var\", \".Cav\")",
                                      {"program/Res/UNI/*.Con", "program/Res/UNI/*.Can",
                                       "program/Res/*/*.var", "program/Res/*/*.Cav",
                                       "sources/program/Res/UNI/*.Con", "sources/program/Res/UNI/*.Can"},
                                      useScratchInstallation,
                                      pageObjectsRun,
                                      nullptr,
                                      0,
                                      pageObjectLayout,
                                      {},
                                      {"viewer/pageobject.cpp", "viewer/pagefiles.cpp"},
                                      rewritePageObjects});

// Reads the defaults, writes them back and reads them again, stopping early if the first read
// fails.
void defaultsRun(const QByteArray& input, const QString& scratch) {
    InputLocator locator(input, scratch + QStringLiteral("/defaults"));
    PageFiles files(locator);
    QVector<PageObject> defaults;
    if (!files.readDefaults(defaults)) return;
    // The author's palette names each type's default; the window's close
    // writes them back over the start of the file, and the next start reads
    // them again.
    for (const PageObject& o : defaults) (void)GetObjectType(o.Type), (void)isIconObject(o.Type);
    (void)serializePageObjects(defaults);
    // Must match the path InputLocator::resolve builds from the same folder and file name, or the
    // second locator would point at a different file.
    const QString path = scratch + QStringLiteral("/defaults/") + QLatin1String(PageFiles::kDefaultsFileName);
    // InputLocator would put the input back at each resolve and wipe out what writeDefaults wrote;
    // this one returns the path and leaves the file alone.
    class FileLocator : public PageFileLocator {
    public:
        explicit FileLocator(const QString& path) : m_path(path) {}
        QString resolve(const QString&) override { return m_path; }
        QString extractObjectMember(const QString&, const QString&) override { return {}; }

    private:
        QString m_path;
    } saved(path);
    PageFiles again(saved);
    // The second read happens only after a successful write, and goes into the same list.
    if (again.writeDefaults(defaults)) (void)again.readDefaults(defaults);
}

// Shares its layout and rewrite with the page-objects target, so a change to either affects both.
const RegisterFuzzTarget defaults({"param1-def",
                                   "object type defaults (\"param1.def\")",
                                   {"program/Res/*/param1.def"},
                                   useScratchInstallation,
                                   defaultsRun,
                                   nullptr,
                                   0,
                                   pageObjectLayout,
                                   {},
                                   {"viewer/pagefiles.cpp", "viewer/pageobject.cpp"},
                                   rewritePageObjects});

void cuesRun(const QByteArray& input, const QString& scratch) {
    SubtitleCueList authored;
    for (bool scrambled : {false, true}) {
        // The flag is the reverse of scrambled: plain lines are parsed with true, unscrambled ones
        // with false. The saved copy below pairs plain lines with false, which this loop does not.
        const CueFileContent content = ParseCueLines(CueFileLines(input, scrambled), !scrambled);
        (void)WriteCueLines(content.cues);
        for (double at : {0.0, 1500.0, 1e9}) (void)FindCueAt(content.cues, at, 100);
        // Only the plain reading is kept for the editing and saving below.
        if (!scrambled) authored = content.cues;
    }
    // The editor's times as typed, and its save read back as the learner's
    // copy is.
    int32_t typed = 0;
    // At most 8 cues of 4 fields, so 32 calls. Doubled spaces yield empty fields: "a  b" gives
    // "a", "" and "b".
    for (const SubtitleCue& cue : authored.mid(0, 8))
        for (const QString& field : cue.English.split(QLatin1Char(' ')).mid(0, 4)) (void)CueWholeNumber(field, &typed);
    const QString saved = scratch + QStringLiteral("/temp/J5U01.tit");
    // The path is the same for every input, so after a refused save it could still hold an earlier
    // input's cues.
    if (SaveCueFile(saved, authored) == CueSaveResult::Saved) {
        QFile f(saved);
        if (f.open(QIODevice::ReadOnly)) (void)ParseCueLines(CueFileLines(f.readAll(), false), false);
    }
    // What the packer makes of it reads back as the plain file does.
    (void)CueFileLines(ScrambleText(input), true);
}

// Passes cueTokens() where the page-object targets pass an empty list, and names no whole-input
// rewrite.
const RegisterFuzzTarget cues({"subtitle-cues",
                               "subtitle cue files (\".tit\", plain and packed)",
                               {"program/Res/UNI/*.tit", "sources/program/Res/UNI/*.tit"},
                               useScratchInstallation,
                               cuesRun,
                               nullptr,
                               0,
                               textLinesLayout,
                               cueTokens(),
                               {"movie/subtitlecues.cpp"}});

}  // namespace
}  // namespace tamsel::fuzz
