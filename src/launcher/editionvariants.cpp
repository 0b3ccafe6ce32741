/*
 * Lists the edition and pack pairs that can be started, and switches the global edition state to a
 * given pair. The constants are applied first and the pack number second, and the table itself is
 * not consulted for that.
 */
#include "launcher/editionvariants.h"

#include "core/editiontable.h"
#include "core/editiontraits.h"
#include "core/globals.h"

namespace tamsel {

namespace {

// Ordered by edition, then pack. The pair identifies a row, not the edition alone: edition 7 has
// four rows, with packs 10 to 40.
constexpr EditionVariant kVariants[] = {
    {1, 0, "Morrowgate"},
    {2, 100, "Tidemoor, one button per unit"},
    {2, 200, "Tidemoor"},
    {2, 300, "Tidemoor, code only"},
    {3, 0, "Brisklane"},
    {4, 0, "Drumcairn"},
    {5, 0, "Larkspindle"},
    {5, 5, "Larkspindle for Tallowmere"},
    {6, 0, "Westerfell"},
    {7, 10, "Plumbrook book 1"},
    {7, 20, "Plumbrook book 2"},
    {7, 30, "Plumbrook book 3"},
    {7, 40, "Plumbrook book 4"},
    {8, 0, "Corriebank"},
    {9, 0, "Sablewick"},
    {10, 1, "Morrowgate 3, pack 1"},
    {10, 2, "Morrowgate 3, pack 2"},
    {10, 3, "Morrowgate 3, pack 3"},
    {10, 4, "Morrowgate 3 for Kestrelvane"},
    {10, 5, "Morrowgate 3 for Tallowmere"},
    {10, 6, "Ravelin pack 1"},
    {10, 7, "Ravelin pack 2"},
    {10, 8, "Ravelin pack 3"},
    {10, 9, "Ravelin pack 4"},
    {11, 0, "Pendlewick"},
    {12, 0, "Harrowmint"},
    {13, 0, "Kittering"},
    {14, 0, "Glassmere"},
    {15, 1, "Vantorel, books 1 and 2"},
    {15, 2, "Vantorel, books 3 and 4"},
    {15, 3, "Vantorel, books 5 and 6"},
    {16, 0, "Wendlecroft"},
    {17, 0, "Marrowdale"},
    {18, 0, "Rookhaven"},
    {19, 0, "Ashcombe"},
    {19, 5, "Ashcombe for Tallowmere"},
    {20, 0, "Osterling"},
    {21, 100, "Fenwhistle, pack 100"},
    {21, 200, "Fenwhistle, pack 200"},
    {21, 300, "Fenwhistle, pack 300"},
    {22, 0, "Bellhollow"},
    {23, 0, "Sablewick 3"},
    {24, 0, "Glimmerford"},
    {25, 0, "Larkspindle 1024"},
    {26, 0, "Ombrisque"},
};

}  // namespace

// The span points into a constant array that lives as long as the program, so callers may keep it.
std::span<const EditionVariant> launcherVariants() {
    return kVariants;
}

bool applyEditionVariant(int editionId, int pack) {
    // Only edition 10 has a row per pack; the others ignore it.
    if (!applyEditionConstants(editionId, pack)) return false;
    // Reached only once the constants are in place, so an edition without any leaves the pack as
    // it was. For (2, 200) this stores pack 200 for edition 2.
    setEditionPack(edition(), editionId, pack);
    return true;
}

}  // namespace tamsel
