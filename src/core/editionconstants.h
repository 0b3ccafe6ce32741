#pragma once
// Small procedures derived from the edition constants and the current-course
// state (core/globals.h): the pack suffix and edition key that name the
// program-properties key and the per-edition application-data folder, the
// pack-series test, the book letter, CD counts, the packing tools' program
// selector and the window caption of each edition.
#include <QString>
#include <cstdint>

class QWidget;

namespace tamsel {

// The pack number of an edition as text, as its pack global holds it now:
// 21 -> "300" in this build; 2 -> empty while its pack is 100; editions without
// a pack in their key (26 among them) -> empty.
QString GetPackSuffix(int16_t editionId);
// The same rule for a given pack value (used before the constants are set).
QString packSuffixFor(int editionId, int packValue);
// The running edition's key: edition number and pack suffix ("21300").
QString EditionKey();
// Second character of the book code; "A" for an empty code, empty for a one-character code.
QString GetBookLetter();
int16_t GetEditionCdCount(int16_t editionId);
// Edition of an entry of the packing tools' program selector; 0 for any other index.
int16_t EditionFromSelectorIndex(int16_t index);
// The running edition's title, or an empty text for editions and packs without one.
QString EditionCaption();
// Sets the window's title to EditionCaption() unless it is empty.
void SetEditionCaption(QWidget* form);

}  // namespace tamsel
