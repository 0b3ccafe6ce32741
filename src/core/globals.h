#pragma once
// The program's process-wide state, grouped as the rest of the code reads it:
// the start-up values, the edition constants (filled once by the edition's
// start procedure) and the current-course state (filled by a book button).
// Every field
// starts at 0, false or the empty text, which the program relies on (an
// edition that sets no translate-button position has none). Booleans that
// reach record files are 16-bit -1/0 there; in memory they are bool.
// resetGlobalState() restores the zero start and empties the process-wide
// caches (resolved folders, archive indexes), so each test begins clean.
#include <QString>
#include <QVector>
#include <cstdint>

#include "core/shapingtables.h"

namespace tamsel {

struct ControlPosition {
    int32_t Left = 0;  // 0: the edition has no such control
    int32_t Top = 0;
};

// One part (tab) of the open book.
struct LessonPart {
    QString Name;
    QString Letter;
    QString Caption;
    int16_t Hidden = 0;  // -1: no tab
    uint8_t Html = 0;    // 1: the part's pages are HTML pages
};

struct StartupState {
    QString gTempFolder;             // ends with a separator
    QString gJoinedIndexName;        // "Index.idx"
    QString gJoinedDataName;         // "joined.dlx"
    QString gMeaningNotFoundText;    // Windows-1256 text (decoded)
    QString gMeaningNotFoundGlyphs;  // glyph codes of the legacy fonts (one QChar per byte)
    bool gReuseLastSoundScript = false;
    QString gUserName;
    int16_t gEditionId = 0;
    // Started from the developer program selector: the start procedures take
    // author mode and CD mode from the edition's "Design" and "Compile" properties.
    bool gSelectorMode = false;
    int16_t gScreenWidth = 0;
    int16_t gScreenHeight = 0;
    ShapingTables gShapingTables;         // "CharMicrosoft.bin"; empty until loaded
    bool gShapingTablesReported = false;  // its absence was reported once
    // A settings write that failed was shown to the learner once.
    bool gSettingsWriteFailureReported = false;
};

struct EditionConstants {
    QString gProgramFolder;  // ends with a separator
    QString gContentRoot;    // ends with a separator; empty: content not found
    QString gResourceDll;    // "Halbrek3.dll"
    QString gEditionCode;
    int16_t gProductId = 0;
    int16_t gReleaseVersion = 0;

    bool gDesignMode = false;
    bool gDebugMode = false;
    bool gTraceMode = false;
    bool gRunFromCd = false;
    bool gInvertedClips = false;
    bool gHasWordSounds = false;
    bool gUseFullDictionary = false;
    int16_t gWideScreen = 0;
    bool gHasAnswerCheck = false;
    bool gHasSpeechReco = false;
    int32_t gAnswerTextColor = 0;
    int16_t gNewSkinStyle = 0;
    bool gUseFlashButtons = false;
    bool gTabsTwoRows = false;
    int16_t gTabsPerRow = 0;
    bool gStartWithSplash = false;
    bool gEnglishOnly = false;
    bool gHasHelpMovie = false;
    QString gProgressRootTag;
    QString gProgressFile;

    ControlPosition gCheckAnswerButtonPos;
    ControlPosition gUnitNavigatorPos;
    ControlPosition gTranslateButtonPos;

    int16_t gPack10 = 0;
    int16_t gPack15 = 0;
    int16_t gPack7 = 0;
    int16_t gPack16 = 0;
    int16_t gPack2 = 0;
    int16_t gPack21 = 0;
    int16_t gPack24 = 0;
    int16_t gPack26 = 0;

    int16_t gSelectedEdition = 0;
};

struct CourseState {
    QVector<LessonPart> gLessonParts;
    int16_t gLessonPartCount = 0;
    // The unit the book opens on ("UAA"); the learner's place itself is the
    // page window's session's (core/courseplace.h).
    QString gStartUnit;
    QString gBookCode;
    QString gBookTitle;  // the open book's name as its launcher button reads (page window title)
    int16_t gUnitCount = 0;
    QString gFirstUnit;
    uint8_t gEditionCodeWidth = 0;
    uint8_t gUnitNumberWidth = 0;
    uint8_t gUnitLetterWidth = 0;
    uint8_t gPageNumberWidth = 0;
    uint8_t gPartLetterWidth = 0;
    uint8_t gVoiceLetterWidth = 0;
    uint8_t gVoiceNumberWidth = 0;
    int16_t gStringBase = 0;
    bool gUserLoggedIn = false;
};

StartupState& startup();
EditionConstants& edition();
CourseState& course();

// Back to the zero start of every group.
void resetGlobalState();

}  // namespace tamsel
