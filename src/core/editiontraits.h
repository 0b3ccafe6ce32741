#pragma once
// What an edition (edition 10 per pack) does differently outside its
// constants, as data: one row per edition or pack range, the first row that
// matches holds, editions without a row take the standard row's values
// below. Every subsystem asks this table; none compares an edition number.
#include <cstdint>

namespace tamsel {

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
    bool learnerLineMenu = false;  // a script line's menu opens for the learner too
    bool splashLogo = false;       // the splash shows the logo picture
    bool aboutTeam = false;        // the about window shows the team page
    int16_t paletteTop = 0;        // the author palette's top; 0: where the author controls put it
    bool authorSeesWordEntry = true;  // a dictionary script line shows the author the word's entry
    bool ownUserButtons = false;      // the user windows' exit button has its own pictures
    bool invertedMedia = false;       // the joined media archive is stored inverted
    bool invertedLargeMedia = false;  // the large media archive is packed inverted
    bool pictureLauncherButtons = false;  // the book buttons take numbered move/down pictures
    bool classesRootProperties = false;   // program properties fall back to the pack's classes-root key
};

// The row of an edition; pack10 chooses among edition 10's rows and the pack
// global of the edition 2 and 21 rows.
const EditionTraits& editionTraitsFor(int editionId, int pack = 0);
// The running edition's row (startup().gEditionId and its pack global).
const EditionTraits& editionTraits();

}  // namespace tamsel
