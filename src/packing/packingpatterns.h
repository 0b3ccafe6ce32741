#pragma once
// The packing window's file-list patterns as data: the course filter buttons
// and the program buttons (one per edition of the program selector), each
// with the pattern it sets, the reduced pattern of the "Check2" box and
// whether it switches the page-file archives' inversion on.
#include <QString>
#include <cstdint>
#include <span>

namespace tamsel {

struct FilterButton {
    const char* caption;
    const char* pattern;
    bool setsInversion;
    bool visible;
};

enum class ProgramInversion : uint8_t { Never, Always, CheckClearOnly };

struct ProgramButton {
    const char* caption;
    int16_t edition;
    const char* pattern;         // nullptr: the pattern is left as it is
    const char* reducedPattern;  // with "Check2" ticked; nullptr: left as it is
    ProgramInversion inversion;
    bool patternByPack = false;  // without "Check2" the pattern follows the pack chosen (edition 10)
};

std::span<const FilterButton> packingFilterButtons();
std::span<const ProgramButton> packingProgramButtons();

// The pattern a program button sets (empty: unchanged) and whether it turns
// the inversion on. A button whose pattern follows the pack takes it from pack10.
QString programPattern(const ProgramButton& button, bool check2, int16_t pack10, bool* setsInversion);

// The "Filter For Demo" pattern (units 1 to 3 and the start unit's pictures).
QString demoFilterPattern();

}  // namespace tamsel
