/*
 * Turns caption and message numbers into English text from a constant table built into the
 * program, so a lookup needs no file and no set-up call before it.
 */
#include "core/stringtable.h"

namespace tamsel {

namespace {

// One table row. The text points at a string literal, which lives as long as the program, so
// nobody frees it.
struct StringEntry {
    int number;
    const char* text;
};

// Numbers the program never asks for carry no text.
constexpr StringEntry kStrings[] = {
    {101, "Ok"},
    {102, "Cancel"},
    {103, "Delete"},
    {104, "Select User"},
    {105, "About"},
    {106, "Minimize"},
    {107, "Exit"},
    {108, "Help"},
    {110, "Next Unit"},
    {111, "Previous Unit"},
    {112, "Stop"},
    {113, "Pause"},
    {114, "Play"},
    {115, "Show Answer"},
    {116, "Record"},
    {117, "Rewind"},
    {118, "Font"},
    {119, "Font Color"},
    {120, "Font Back Color"},
    {121, "Check Mark Color"},
    {122, "Check Mark Back Color"},
    {124, "Border Color"},
    {125, "Back Color"},
    {126, "Dictionary"},
    {127, "Text"},
    {128, "Memo"},
    {129, "Check Mark"},
    {130, "Marker"},
    {131, "Rectangle"},
    {132, "Line"},
    {133, "Record Voice"},
    {134, "Default"},
    {135, "Unit Page"},
    {136, "First"},
    {137, "Full Screen"},
    {138, "Fast Forward"},
    {139, "Save"},
    {140, "Background Transparent"},
    {141, "Select Book"},
    {146, "Unit"},
    {147, "Are you sure you want to exit?"},
    {148, "You can't insert on Objects, try somewhere else!"},
    {149, "Please Insert CD Labeled:"},
    {150, "You can't delete default user!"},
    {151, "Please select a user"},
    {152, "Delete this user?"},
    {153, "This user name exist!"},
    {154, "Please enter a user name to add"},
};

}  // namespace

// Scans the rows from the top, so they need no sorting and the first of two equal numbers would
// win. 147 gives the exit question; 109 has no row and falls through to the empty text.
QString LoadResString(int number) {
    for (const StringEntry& e : kStrings)
        if (e.number == number) return QString::fromLatin1(e.text);
    return {};
}

}  // namespace tamsel
