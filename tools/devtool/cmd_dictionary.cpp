// tamsel-dev dictionary --program DIR [--registry DIR] [--word WORD] [--type TEXT] [--click URL] [--small]
//                       [--shot OUT.png]
// Opens the full dictionary window of edition 21 on an installation (the
// sample course; its registry hives default to DIR/../registry): on a word
// when --word is given, else on its start page; --type types into the search
// box as the learner would, --click follows a link of the entry page
// ("prons\BOW.wav", "D002.htm@BOWL0001"). Prints the list, the page text and
// the meaning; --shot saves a picture of the window. --small opens the small
// dictionary instead (--word is typed into its box).
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QEventLoop>
#include <QTimer>

#include "controls/scrollbar.h"
#include "core/appcontext.h"
#include "core/editiontable.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/options.h"
#include "core/persianshaping.h"
#include "core/programproperties.h"
#include "core/skin.h"
#include "core/startup.h"
#include "devcommand.h"
#include "dictionary/formdic.h"
#include "dictionary/formtamseldic.h"
#include "dictionary/meaninglabel.h"
#include "dictionary/wordsoundplayer.h"
#include "platform/browserview.h"
#include "platform/registry.h"
#include "platform/winpath.h"

namespace tamsel::dev {
namespace {

bool startDictionary(const QString& program) {
    appContext().applicationPath = program;
    StartupState& s = startup();
    s.gTempFolder = GetTempFolder();
    s.gJoinedIndexName = QStringLiteral("Index.idx");
    s.gJoinedDataName = QStringLiteral("joined.dlx");
    s.gUserName = QStringLiteral("default");
    s.gEditionId = 21;
    if (!applyEditionConstants(21, 300)) return false;
    EditionConstants& e = edition();
    e.gPack21 = 300;
    e.gProgramFolder = AddBackslash(ApplicationPath());
    if (const ProgramProperties properties(21); properties.runFromHard())
        e.gContentRoot = AddBackslash(properties.hardPath(1));
    LoadShapingTablesFrom(
        winpath::toNative(e.gContentRoot + QStringLiteral("123.tzh\\bin\\CharMicrosoft.bin")));
    BuildMeaningNotFoundTexts();
    const QString library =
        winpath::toNative(e.gProgramFolder + QStringLiteral("Res\\dll\\") + e.gResourceDll);
    return LoadPictureLibrary(library);
}

// Types letter by letter, as the learner would.
void typeInto(QLineEdit* box, const QString& text) {
    for (QChar c : text) {
        box->insert(QString(c));
        QApplication::processEvents();
    }
}

void waitMs(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QString meaningText(const MeaningLabel* label) {
    return label->glyphText() == startup().gMeaningNotFoundGlyphs
               ? QStringLiteral("(not found) ") + label->drawnText()
               : label->drawnText();
}

int runDictionary(const QStringList& args) {
    QString program, registry, word, type, click, shot;
    bool hasWord = false, small = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--program" && hasValue)
            program = args[++i];
        else if (a == "--registry" && hasValue)
            registry = args[++i];
        else if (a == "--word" && hasValue)
            word = args[++i], hasWord = true;
        else if (a == "--type" && hasValue)
            type = args[++i];
        else if (a == "--click" && hasValue)
            click = args[++i];
        else if (a == "--shot" && hasValue)
            shot = args[++i];
        else if (a == "--small")
            small = true;
        else
            return fail("dictionary: unknown argument " + a);
    }
    if (program.isEmpty()) return fail("dictionary: --program is needed");
    if (registry.isEmpty()) registry = QDir(program).absoluteFilePath(QStringLiteral("../registry"));
    appContext().registry().setRoot(QDir(registry).absolutePath());
    if (!startDictionary(QDir(program).absolutePath() + '/'))
        return fail("dictionary: the program folder has no readable picture library");

    auto dictionary = std::make_shared<Dictionary>(DictionaryFiles::fromGlobals());
    auto player = std::make_shared<MediaWordSoundPlayer>();
    QWidget* window = nullptr;
    if (small) {
        auto* form = new FormDic(dictionary, player);
        form->show();
        if (hasWord) typeInto(form->wordBox(), word);
        out(QStringLiteral("word: %1").arg(form->wordBox()->text()));
        out(QStringLiteral("meaning: %1").arg(meaningText(form->meaningLabel())));
        window = form;
    } else {
        auto* form = new FormTamselDic(dictionary, player);
        form->show();
        form->open(hasWord ? std::optional<QString>(word) : std::nullopt);
        if (!type.isEmpty()) {
            form->searchBox()->clear();
            typeInto(form->searchBox(), type);
        }
        if (!click.isEmpty()) emit form->browser()->anchorClicked(QUrl(click));
        QApplication::processEvents();
        out(QStringLiteral("search: %1").arg(form->searchBox()->text()));
        out(QStringLiteral("list (%1 entries, from entry %2): %3")
                .arg(form->listCount())
                .arg(form->scrollBar()->Value() + 1)
                .arg(form->listLines().join(QStringLiteral(" | "))));
        out(QStringLiteral("page: %1").arg(form->browser()->currentFile()));
        out(form->browser()->toPlainText().simplified().left(400));
        out(QStringLiteral("meaning: %1").arg(meaningText(form->meaningLabel())));
        window = form;
    }
    // Let a clicked sound play out before the window goes.
    if (!click.isEmpty()) {
        bool played = false;
        for (int i = 0; i < 30; ++i) {
            waitMs(50);
            played = played || player->isPlaying();
        }
        out(played ? QStringLiteral("sound: played") : QStringLiteral("sound: none"));
    }
    QApplication::processEvents();
    if (!shot.isEmpty() && !window->grab().save(shot)) return fail("cannot write " + shot);
    window->close();
    delete window;
    FreePictureLibrary();
    return 0;
}

}  // namespace
}  // namespace tamsel::dev

TAMSEL_DEV_COMMAND(dictionary, "dictionary",
                   "--program DIR [--registry DIR] [--word WORD] [--type TEXT] [--click URL] [--small] "
                   "[--shot OUT.png]",
                   tamsel::dev::runDictionary);
