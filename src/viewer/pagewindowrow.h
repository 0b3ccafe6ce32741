#pragma once
// What the page window does differently per edition (edition 10 per pack),
// as data: one row per edition or pack range, found by the running edition;
// editions without a row take the standard row, whose values are the
// defaults below. The skin's pictures are pageskin's; the edition constants
// (release, wide screen, answer check, design mode) are core's.
#include <cstdint>

#include "core/editiontraits.h"
#include "core/globals.h"

namespace tamsel {

enum class PageSkinKind { Standard, Ravelin, Tallowmere };

// What a click on a word line (a script line naming its words) does.
enum class WordLineAction : uint8_t {
    SpokenWords,       // each word's sound from the meaning dictionary in turn
    DictionaryWindow,  // opens the dictionary window on the words
    AuthorSound,       // in author mode plays the line's own sound, else nothing
    Pronounce,         // the pronunciation window on the line's text
};

struct PageWindowRow {
    int16_t editionId = 0;
    int16_t packFirst = 0, packLast = 0;  // edition 10's packs; 0: any pack
    PageSkinKind skin = PageSkinKind::Standard;
    bool flashButtonsOnly = false;  // the row holds only when the edition uses flash buttons
    bool unitNumberBox = false;  // the unit-number box beside the unit buttons
    bool helpBlinks = true;      // the help switch's buttons blink while help is on

    bool soundAcrossPages = false;   // a playing sound goes on over a page change
    bool restoresOldLines = false;   // the wave-audio highlight restores the old lines before the new
    bool mergePenHighlight = false;  // the highlight ORs its colour in instead of ANDing it
    bool rotatedObjects = false;     // an object's Point.X turns its box by that many degrees
    bool dropsApostrophes = false;   // word lines and translations lose their "'"
    bool learnerEditsObjects = false;  // a right click edits an object outside author mode too
    bool outlinesObjects = false;      // objects are outlined in lilac outside author mode too
    bool marksBlankTexts = false;      // author mode marks objects whose text is blank
    bool roundCheckBoxes = false;      // a check box of Associate 1 is drawn as a circle
    WordLineAction wordLine = WordLineAction::SpokenWords;
    const char* translateHelp = "HelpTranslate";  // the translate button's help picture
    // The gap of every book whose code starts with neither "P" nor "E"; 0: the common gaps.
    int8_t ownTabGap = 0;

    // The edition's traits beyond the page window (the pack series, Persian
    // texts, sound objects with an end time), from core's one table.
    const EditionTraits& traits() const { return editionTraitsFor(editionId, packFirst); }
};

// The row of an edition; pack10 and flashButtons choose among edition 10's rows.
const PageWindowRow& pageWindowRowFor(int editionId, int pack10, bool flashButtons);
// The running edition's row.
const PageWindowRow& pageWindowRow();

}  // namespace tamsel
