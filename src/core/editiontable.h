#pragma once
// The constants of every edition of the course series, as data: one row per
// edition (edition 10 has one row per pack), filled into edition() by
// applyEditionConstants(). The start procedures call it first and then run
// their own steps (hard-disk option, width check, picture library, content
// location, fonts); the rows also carry what those steps differ in, so a
// start procedure reads its label prefix, disc names and checks from here.
// Invariant: a field a row does not set stays at its zero start.
#include <QString>
#include <cstdint>

namespace tamsel {

// How an edition's start procedure finds its content.
enum class ContentLocation : uint8_t {
    LabelLoop,      // looks for a CD whose label begins with labelPrefix, prompting with discNames
    LabelTable,     // the CD label table of the media check
    LoopThenTable,  // the loop right after the library, the label table after the author-mode step
    ProgramFolder,  // author mode: the program folder is the content root
};

struct EditionRow {
    int16_t editionId = 0;
    int16_t pack = 0;  // the value of the edition's pack global; 0: none
    const char* editionCode = "";
    const char* resourceDll = "";
    int16_t releaseVersion = 0;
    int16_t productId = 0;

    bool designMode = false;
    bool runFromCd = false;
    bool invertedClips = false;
    bool hasWordSounds = false;
    bool useFullDictionary = false;
    bool hasAnswerCheck = false;
    bool hasSpeechReco = false;
    int16_t newSkinStyle = 0;
    int32_t answerTextColor = 0;
    bool useFlashButtons = false;
    bool tabsTwoRows = false;
    int16_t tabsPerRow = 0;
    bool startWithSplash = false;
    int16_t wideScreen = 0;  // the value the constants step gives; the width check may lower it

    int32_t checkAnswerLeft = 0, checkAnswerTop = 0;
    int32_t unitNavigatorLeft = 0, unitNavigatorTop = 0;
    int32_t translateLeft = 0, translateTop = 0;

    const char* progressRootTag = "";
    const char* progressFile = "";

    // What the start procedure does beyond the constants.
    ContentLocation location = ContentLocation::LabelTable;
    const char* labelPrefix = "";  // volume-label prefix of the label loop
    const char* discNames = "";    // the disc names the insert prompt lists
    int8_t hardPathDisc = 1;  // whose hard-disk folder is read; 0: "RunFromHard" only switches CD mode off
    bool installsDehFont = false;  // "DEH_F1.fon" as a fourth font
    bool widthCheck = false;       // warns below 1024 pixels
    bool setupKitCheck = false;    // tests for the setup-kit support library
    bool seedsRandom = true;
    bool showsSplashFirst = false;  // waits for the splash window before locating the content
};

// The row of an edition; for edition 10 the row of pack (0: the pack the
// edition runs by default, 6). Null for an edition or pack without a row.
const EditionRow* editionRow(int editionId, int pack = 0);

// Fills edition() with the edition's constants and pack global, the way its
// start procedure's constants step does. False (and nothing changed) for an
// unknown edition or pack.
bool applyEditionConstants(int editionId, int pack = 0);

// The edition key an edition runs under by default ("21300"), before its
// constants are applied: the edition number and the suffix of its own pack.
QString defaultEditionKey(int editionId);

namespace editiontable {
// One group of rows per source file.
struct Rows {
    const EditionRow* rows;
    int count;
    // A group of one edition's builds, a row per pack, chosen by the pack
    // (0: defaultPack, the one the edition's start procedure runs).
    bool byPack = false;
    int defaultPack = 0;
};
Rows editions01to09();
Rows edition10();
Rows editions11to26();
}  // namespace editiontable

}  // namespace tamsel
