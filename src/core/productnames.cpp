/*
 * Finds an edition's product name by scanning a fixed table for its id.
 */
#include "core/productnames.h"

#include <iterator>

namespace tamsel {

namespace {

// The id is the key and must stay unique, since the first match wins. Names repeat (1 and 10, 5
// and 25, 9 and 23), so a name does not identify an edition. They are read as Latin-1, so a name
// outside it would come out garbled.
constexpr struct {
    int editionId;
    const char* name;
} kProductNames[] = {
    {1, "Morrowgate English"},   {2, "Tidemoor English"},      {3, "Brisklane English"},
    {4, "Drumcairn English"},    {5, "Larkspindle English"},   {6, "Westerfell English"},
    {7, "Plumbrook English"},    {8, "Corriebank English"},    {9, "Sablewick English"},
    {10, "Morrowgate English"},  {11, "Pendlewick English"},   {12, "Harrowmint English"},
    {13, "Kittering English"},   {14, "Glassmere English"},    {15, "Vantorel English"},
    {16, "Wendlecroft English"}, {17, "Marrowdale English"},   {18, "Rookhaven English"},
    {19, "Ashcombe English"},    {20, "Osterling English"},    {21, "Fenwhistle English"},
    {22, "Bellhollow English"},  {23, "Sablewick English"},    {24, "Glimmerford English"},
    {25, "Larkspindle English"}, {26, "Ombrisque English"},
};

}  // namespace

QString editionProductName(int editionId) {
    for (const auto& row : kProductNames)
        if (row.editionId == editionId) return QString::fromLatin1(row.name);
    // Reached for an id without a row, such as 0 or 27.
    return {};
}

}  // namespace tamsel
