#pragma once
// What an edition (edition 10 per pack) does differently outside its
// constants, as data: one row per edition or pack range, the first row that
// matches holds, editions without a row take the standard row's values
// below. Every subsystem asks this table; none compares an edition number.
// Tables of other subsystems that hold a row per edition build (the
// launcher's layouts and books, the page skin's changes, the disc labels)
// key their rows with EditionBuild and find them through the running build.
#include <cstdint>
#include <span>

namespace tamsel {

struct EditionConstants;

// How choosing a build (the developer's variants, the program selector) sets
// its pack global: not at all (the edition's constants set it), when a pack
// is given, or always (0 included: a sub-code of the firm's builds).
enum class PackSetting : uint8_t { ByConstants, IfGiven, Always };

struct EditionTraits {
    int16_t editionId = 0;
    int16_t packFirst = 0, packLast = 0;  // edition 10's packs; 0: any pack

    // The pack series (edition 10, packs 6 to 9): its page files, its own
    // splash and tutorial, the progress export, the listened time of each
    // sound, the word-search box of the full dictionary.
    bool packSeries = false;
    // Persian texts: tips, the message text, the answer boxes and the
    // pronunciation sentence in "B Zar", right to left.
    bool persianText = false;
    // Sound objects carry an end time ("TextEndPos"), hyperlinks offer the
    // "Fehrest" icon sets, a two-part sound's second file is the first's
    // name ending in "B.wav", a check box's text reads "group: tip", the
    // recognizer's phrases carry their pronunciation and a false recognition
    // counts as said.
    bool persianAuthoring = false;
    bool learnerLineMenu = false;         // a script line's menu opens for the learner too
    bool splashLogo = false;              // the splash shows the logo picture
    bool aboutTeam = false;               // the about window shows the team page
    int16_t paletteTop = 0;               // the author palette's top; 0: where the author controls put it
    bool authorSeesWordEntry = true;      // a dictionary script line shows the author the word's entry
    bool ownUserButtons = false;          // the user windows' exit button has its own pictures
    bool invertedMedia = false;           // the joined media archive is stored inverted
    bool invertedLargeMedia = false;      // the large media archive is packed inverted
    bool invertedSentenceClips = false;   // the sentence clips ("A" folder) are stored inverted
    bool pictureLauncherButtons = false;  // the book buttons take numbered move/down pictures
    bool classesRootProperties = false;   // program properties fall back to the pack's classes-root key
    bool selectorRunsItsPack = false;     // started from the program selector, it runs the pack chosen there
    bool hidesHardDiskButton = false;  // the launcher's hard-disk button is hidden (where its rule says so)
    // The global that holds the number of the edition's build (its pack or
    // sub-code; null: the edition has one build), the same in every row of
    // the edition, and how choosing a build sets it.
    int16_t EditionConstants::*packGlobal = nullptr;
    PackSetting packSetting = PackSetting::ByConstants;
    // The build's number is part of the edition's key (its registry key, its
    // folder under the application data, its help movie's name).
    bool packInKey = false;
};

// The key of a row of a table with a row per edition build: the edition and
// the range of its build numbers (0, 0: any build of it).
struct EditionBuild {
    int16_t editionId = 0;
    int16_t packFirst = 0, packLast = 0;
    constexpr bool matches(int id, int pack) const {
        return editionId == id && (packLast == 0 || (pack >= packFirst && pack <= packLast));
    }
};

// The row of an edition; pack10 chooses among edition 10's rows and the pack
// global of the edition 2 and 21 rows.
const EditionTraits& editionTraitsFor(int editionId, int pack = 0);
// The running edition's row (startup().gEditionId and its pack global).
const EditionTraits& editionTraits();

// The number of the edition's build as its pack global holds it (0: one build).
int editionPack(const EditionConstants& constants, int editionId);
// Chooses the edition's build once its constants are applied: the pack
// global is set as the edition's row says.
void setEditionPack(EditionConstants& constants, int editionId, int pack);
// Whether the running build is the key's.
bool runningBuildIs(const EditionBuild& key);

// What the running edition's numeric constants mean, by name.
// The media's second release (release version 2): script lines play and are
// highlighted while spoken, the newer disc labels and movie player.
bool secondMediaRelease();
// The wide page-window layout (a screen at least 1,024 pixels wide, or the pack series).
bool wideScreenLayout();
// The new skin family: login with a password, the second message-box layout,
// the new-style page window, movie player and dictionary windows.
bool newSkinStyle();

// The first row (each with a member `key`) whose key matches the edition's
// build under the constants; null when none does.
template <class Row>
const Row* findEditionRow(std::span<const Row> rows, const EditionConstants& constants, int editionId) {
    const int pack = editionPack(constants, editionId);
    for (const Row& row : rows)
        if (row.key.matches(editionId, pack)) return &row;
    return nullptr;
}

}  // namespace tamsel
