#pragma once
// Every build the launcher tells apart: an edition and the pack or sub-code
// number its skin and books depend on (gPack2, gPack7, gPack10, gPack15,
// gPack21), so that each can be started and checked on its own by the
// developer tool and the tests.
#include <cstdint>
#include <span>

namespace tamsel {

struct EditionVariant {
    int16_t editionId;
    int16_t pack;  // 0: the edition has one build
    const char* what;
};

std::span<const EditionVariant> launcherVariants();

// Applies the edition's constants and sets the pack global the launcher
// reads for it. False for an edition without constants.
bool applyEditionVariant(int editionId, int pack);

}  // namespace tamsel
