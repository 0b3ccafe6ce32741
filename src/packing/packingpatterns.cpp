/*
 * Holds the packing window's buttons as two constant tables and works out the file-list pattern
 * that a button sets. The tables are handed out as spans, and programPattern combines a program
 * row with the state of "Check2" and the chosen pack to give a pattern and an inversion flag. An
 * empty pattern means that the current one stays. The strings are lists separated by semicolons in
 * the form Packer::listFiles splits and matches, without regard to case, so "re*.con" and
 * "RE*.con" select the same files.
 */
#include "packing/packingpatterns.h"

namespace tamsel {
namespace {

// The two flags are setsInversion and visible, in that order. Only the last row switches the
// inversion on, and only three rows are visible. "zzz*.*" needs a dot in the name, because
// listFiles gives just the exact pattern "*.*" its wider meaning.
constexpr FilterButton kFilters[] = {
    {"Morrowgate 3", "*.wav;*.jpg;D*.can;D*.con;zzz*.*;*.mpg;*.wmv;D*.tit", false, false},
    {"Sablewick", "*.wav;*.jpg;L*.can;L*.con;zzz*.*;*.mpg;*.wmv;L*.tit", false, false},
    {"Tidemoor", "*.wav;*.jpg;RE*.can;re*.con;zzz*.*;*.mpg;*.wmv;C*.tit;E*.tit", false, false},
    {"Morrowgate", "*.wav;*.jpg;I*.can;I*.con;zzz*.*;*.mpg;*.wmv;D*.tit", false, false},
    {"Pendlewick", "*.wav;*.jpg;F*.can;F*.con;zzz*.*", false, false},
    {"Brisklane", "*.wav;*.jpg;T*.can;T*.con;zzz*.*;*.w", false, false},
    {"Morrowgate 3 Book1 Saffronel", "*.wav;?????L*.jpg;D1*.con;zzz*.*;*.wmv;D1UAA*.*;?????M*.jpg;zzz?*.jpg",
     false, true},
    {"Kittering", "*.wav;*.jpg;N*.can;N*.con;zzz*.*", false, false},
    {"Westerfell", "*.wav;*.jpg;A*.can;A*.con;zzz*.*;*.mpg;*.wmv;A*.tit", false, false},
    {"Harrowmint", "*.wav;*.jpg;S*.can;S*.con;zzz*.*;*.wmv", false, false},
    {"Plumbrook", "*.wav;*.jpg;c*.can;c*.con;zzz*.*;*.wmv", false, false},
    {"Rookhaven", "*.wav;*.jpg;K*.can;k*.con;zzz*.*;*.wmv", false, false},
    {"Larkspindle", "*.wav;*.jpg;p*.can;p*.con;zzz*.*", false, false},
    {"R2", "*.wav;*.jpg;R2*.can;r2*.con;zzz*.*;*.mpg;*.wmv;C*.tit;*.htm", false, true},
    {"Morrowgate3 Kestrelvane", "*.wav;*.jpg;D*.can;D*.con;zzz*.*;*.mpg;*.wmv;D*.tit;F*.can;F*.con", true,
     true},
};

using PI = ProgramInversion;
// The rows are not sorted by edition (4 stands after 18), so a row has to be found by its edition
// field and not by its position. The first string applies with "Check2" clear, the second with it
// ticked, and nullptr in either place leaves the window's pattern alone. Edition 10 has nullptr
// first because its pattern comes from edition10Pattern, and it is the one row with patternByPack
// set.
constexpr ProgramButton kPrograms[] = {
    {"Morrowgate", 1, "*.wav;*.jpg;I*.can;I*.con;zzz*.*;*.mpg;*.wmv;D*.tit",
     "??U01*.wav;??U02*.wav;??U03*.wav;??U04*.wav;??U01*.jpg;??U02*.jpg;??U03*.jpg;??U04*.jpg;??UAA*.jpg;"
     "I?U01*.can;I?U01*.con;I?U02*.can;I?U02*.con;I?U03*.can;I?U03*.con;I?U04*.can;I?U04*.con;zzz*.*;*.mpg;"
     "*.wmv;D?U01*.tit;D?U02*.tit;D?U03*.tit;D?U04*.tit",
     PI::Never},
    {"Morrowgate Third Edition", 10, nullptr, "*.wav;*.jpg;D*.htm;D*.can;D*.con;zzz*.*;*.mpg;*.wmv;D*.tit",
     PI::Always, true},
    {"Tidemoor", 2, "*.wav;*.jpg;RE*.can;re*.con;R2*.can;r2*.con;zzz*.*;*.mpg;*.wmv;C*.tit;E*.tit;*.htm",
     "*.wav;*.jpg;RE*.can;re*.con;zzz*.*;*.mpg;*.wmv;C*.tit;E*.tit", PI::Never},
    {"Brisklane", 3, "*.wav;*.jpg;T*.can;T*.con;zzz*.*;*.w", "*.wav;*.jpg;T*.can;T*.con;zzz*.*;*.w",
     PI::Never},
    {"Larkspindle", 5, "*.wav;*.jpg;p*.can;p*.con;zzz*.*", "*.wav;*.jpg;p*.can;p*.con;zzz*.*", PI::Never},
    {"Westerfell", 6, "*.wav;*.jpg;A*.can;A*.con;zzz*.*;*.mpg;*.wmv;A*.tit",
     "*.wav;*.jpg;A*.can;A*.con;zzz*.*;*.mpg;*.wmv;A*.tit", PI::Never},
    {"Plumbrook", 7, "*.wav;*.jpg;c*.can;c*.con;zzz*.*;*.wmv", "*.wav;*.jpg;c*.can;c*.con;zzz*.*;*.wmv",
     PI::Always},
    {"Corriebank", 8, nullptr, nullptr, PI::Never},
    {"Sablewick", 9, "*.wav;*.jpg;L*.can;L*.con;zzz*.*;*.mpg;*.wmv;L*.tit",
     "*.wav;*.jpg;L*.can;L*.con;zzz*.*;*.mpg;*.wmv;L*.tit", PI::Never},
    {"Pendlewick", 11, "*.wav;*.jpg;F*.can;F*.con;zzz*.*", "*.wav;*.jpg;F*.can;F*.con;zzz*.*", PI::Never},
    {"Harrowmint", 12, "*.wav;*.jpg;S*.can;S*.con;zzz*.*;*.wmv", "*.wav;*.jpg;S*.can;S*.con;zzz*.*;*.wmv",
     PI::Never},
    {"Kittering", 13, "*.wav;*.jpg;N*.can;N*.con;zzz*.*", "*.wav;*.jpg;N*.can;N*.con;zzz*.*", PI::Never},
    {"Glassmere", 14, "*.jpg;Y*.can;Y*.con;zzz*.*", nullptr, PI::Never},
    {"Vantorel", 15, "*.wav;*.jpg;M*.can;M*.con;zzz*.*", "*.wav;*.jpg;M*.can;M*.con;zzz*.*", PI::Always},
    {"Wendlecroft", 16, "*.wav;*.jpg;G*.can;G*.con;zzz*.*", nullptr, PI::CheckClearOnly},
    {"Marrowdale", 17, "*.wav;*.jpg;B*.can;B*.con;zzz*.*", "*.wav;*.jpg;B*.can;B*.con;zzz*.*", PI::Always},
    {"Rookhaven", 18, "*.wav;*.jpg;K*.can;k*.con;zzz*.*;*.wmv", "*.wav;*.jpg;K*.can;k*.con;zzz*.*;*.wmv",
     PI::Never},
    {"Drumcairn", 4, "*.wav;*.jpg;h*.can;h*.con;zzz*.*;Z*.*", "*.wav;*.jpg;h*.can;h*.con;zzz*.*;Z*.*",
     PI::Always},
    {"Ashcombe", 19, "*.wav;*.jpg;V*.can;V*.con;zzz*.*", "*.wav;*.jpg;V*.can;V*.con;zzz*.*", PI::Always},
    {"Osterling", 20, "*.wav;*.jpg;U*.can;U*.con;zzz*.*", "*.wav;*.jpg;U*.can;U*.con;zzz*.*", PI::Always},
    {"Fenwhistle", 21, "*.wav;*.jpg;J*.can;J*.con;zzz*.*;J*.tit", "*.wav;*.jpg;J*.can;J*.con;zzz*.*",
     PI::Always},
    {"Bellhollow", 22, "*.wav;*.jpg;X*.can;X*.con;zzz*.*;X*.tit", nullptr, PI::CheckClearOnly},
    {"Sablewick3", 23, "*.wav;*.jpg;w*.can;w*.con;zzz*.*;w*.tit", "*.wav;*.jpg;U*.can;U*.con;zzz*.*",
     PI::Always},
    {"Glimmerford", 24, "*.wav;*.jpg;Z*.can;Z*.con;zzz*.*;Z*.tit", "*.wav;*.jpg;Z*.can;Z*.con;zzz*.*",
     PI::Always},
};

// Gives the "Check2"-clear pattern of edition 10 for one pack. Packs 1 and 2 take all files of the
// letter D, packs 6 to 8 a single digit after it: pack 7 gives 7 - 6 = 1, so "D1*.htm", "D1*.can"
// and so on. Other packs, such as 3, return an empty string, which programPattern also uses to
// decide on the inversion.
QString edition10Pattern(int16_t pack) {
    const QString pattern =
        QStringLiteral("*.wav;*.jpg;%1*.htm;%1*.can;%1*.con;%1*.cav;zzz*.*;*.mpg;*.wmv;%1*.tit");
    switch (pack) {
        case 1:
        case 2:
            // A single arg call fills every %1 in the template, so the prefix needs to be given
            // only once.
            return pattern.arg(QStringLiteral("D"));
        case 6:
        case 7:
        case 8:
            return pattern.arg(QStringLiteral("D%1").arg(pack - 6));
        case 9:
            // The pack's answer files keep the pattern they always had ("D3.cav").
            return QStringLiteral("*.wav;*.jpg;D3*.htm;D3*.can;D3*.con;D3.cav;zzz*.*;*.mpg;*.wmv;D3*.tit");
        default:
            return {};
    }
}

}  // namespace

// The span points at a constant table that lives as long as the program, so callers may keep it.
std::span<const FilterButton> packingFilterButtons() {
    return kFilters;
}

std::span<const ProgramButton> packingProgramButtons() {
    return kPrograms;
}

QString programPattern(const ProgramButton& button, bool check2, int16_t pack10, bool* setsInversion) {
    QString pattern;
    // The pack matters only while "Check2" is clear; with it ticked, edition 10 uses its reduced
    // pattern like the other rows.
    if (button.patternByPack && !check2) {
        pattern = edition10Pattern(pack10);
    } else {
        const char* p = check2 ? button.reducedPattern : button.pattern;
        // A nullptr in the table becomes an empty result, the sign for "unchanged".
        if (p) pattern = QString::fromLatin1(p);
    }
    bool invert = false;
    switch (button.inversion) {
        case ProgramInversion::Never:
            break;
        case ProgramInversion::Always:
            // The packs without a pattern of their own keep the flag with "Check2" clear.
            invert = !(button.patternByPack && !check2 && pattern.isEmpty());
            break;
        case ProgramInversion::CheckClearOnly:
            // Such a row inverts with the box clear and not with it ticked, even though its
            // missing reduced pattern then leaves the file list as it was.
            invert = !check2;
            break;
    }
    // Callers that want only the pattern may pass nullptr.
    if (setsInversion) *setsInversion = invert;
    return pattern;
}

QString demoFilterPattern() {
    QString pattern;
    for (const char* unit : {"U01", "U02", "U03"})
        pattern += QStringLiteral("*%1*.wav;??%1*.jpg;??%1*.can;??%1*.con;zzz*.*;*.mpg;*.wmv;??%1**.tit;")
                       .arg(QString::fromLatin1(unit));
    return pattern + QStringLiteral("??Uaa*.jpg");
}

}  // namespace tamsel
