/*
 * Finds the course disc of the running edition and points the content root at it. The edition code
 * selects rows of a label table, the first row whose condition holds gives the volume label and CD
 * number, and the optical drives are searched for that label. If no drive has it, the user is
 * asked and the search repeated until the disc is found or the request is given up. An edition run
 * from the hard disc uses the CD number alone, to choose its configured folder. The split table is
 * kept in statics, while conditions are evaluated at each look-up.
 */
#include "core/medialocation.h"
#include "core/fileservices.h"

#include <QHash>
#include <QStringList>
#include <QVector>

#include <iterator>
#include <vector>

#include "core/editionconstants.h"
#include "core/globals.h"
#include "core/messagebox.h"
#include "core/options.h"
#include "core/programproperties.h"
#include "core/startup.h"
#include "core/stringtable.h"
#include "platform/logger.h"
#include "platform/recordio.h"
#include "platform/volumes.h"
#include "core/editiontraits.h"

namespace tamsel {
namespace {

using Condition = bool (*)();
using LabelBuilder = QString (*)(int index);

// When a row holds: a condition on the running constants, or a build of an edition.
struct When {
    // Both constructors are implicit, so a table row can name a condition function or write an
    // EditionBuild in the same column.
    constexpr When(Condition c) : test(c) {}
    constexpr When(EditionBuild key) : build(key) {}
    bool holds() const { return test ? test() : runningBuildIs(build); }
    Condition test = nullptr;
    EditionBuild build;
};

// One row of the label table. codes, labels and displays are blank-separated
// lists ("|" for displays); a single label or display serves every code, a
// list gives one per code. cd 0: the code's position in the list plus one.
struct LabelRow {
    // Written in upper case with single blanks between, since GetMediaLabel upper-cases the code
    // it looks for and the list is split at each blank.
    const char* codes;
    When when;
    const char* labels;
    int16_t cd;
    // Left empty, the prompt shows the label instead.
    const char* displays = "";
    LabelBuilder build = nullptr;  // labels built at run time (pack series)
};

int pack10() {
    return edition().gPack10;
}
// Closes a group of rows for the same code as the fallback, so it has to stand after the rows with
// narrower conditions.
bool always() {
    return true;
}
bool release2() {
    return secondMediaRelease();
}
bool firmPack() {
    return pack10() == 5;
}
bool notFirmPack() {
    return pack10() != 5;
}
bool pack3() {
    return pack10() == 3;
}
bool pack4() {
    return pack10() == 4;
}
bool pack6() {
    return pack10() == 6;
}
bool pack7() {
    return pack10() == 7;
}
bool pack8() {
    return pack10() == 8;
}
bool pack9() {
    return pack10() == 9;
}

// The disc of a pack-series book by its first unit: "01", "05", "09", "13" -> 1..4.
int ravelinDisc() {
    // A first unit outside the list gives -1 + 1 = 0, which callers take as "no disc"; "09" is at
    // index 2 and gives 3.
    static const QStringList firstUnits = {"01", "05", "09", "13"};
    return int(firstUnits.indexOf(course().gFirstUnit)) + 1;
}
// Pack 2 with first unit "05" gives "RavelinPack2CD2". Without a disc number the label is empty,
// and findDrive matches no volume with it.
QString ravelinLabel(int pack) {
    const int disc = ravelinDisc();
    return disc > 0 ? QStringLiteral("RavelinPack%1CD%2").arg(pack).arg(disc) : QString();
}
// This and the three builders below ignore the code's index, because each table row using them
// names a single code.
QString ravelin1(int) {
    return ravelinLabel(1);
}
QString ravelin2(int) {
    return ravelinLabel(2);
}
QString ravelin3(int) {
    return ravelinLabel(3);
}
QString ravelin4(int) {
    return ravelinLabel(4);
}

// Tested in order; the first row whose code and condition match decides.
const LabelRow kLabelRows[] = {
    {"I0 I1", release2, "TamselMorrowgate1", 1},
    {"I0 I1", always, "Intro&Book1", 1},
    {"I2 I3", release2, "TamselMorrowgate2", 2},
    {"I2 I3", always, "Book2&Book3", 2},
    {"RE", always, "Tidemoor", 1},
    {"R2", always, "TIDEMOOR2", 1},
    {"T0 T1 T6", always, "Brisklane1", 1},
    {"T2 T3 T4 T7 T8", always, "Brisklane2", 2},
    {"P1", firmPack, "Tallowmere8", 1, "Tallowmere8 Larkspindle Book1"},
    {"P2", firmPack, "Tallowmere9", 2, "Tallowmere9 Larkspindle Book2"},
    {"P1 P2", EditionBuild{25}, "Larkspindle2", 1},
    {"P1 P2", always, "Larkspindle", 1},
    {"H0 H1 H2 H5 H6 H7", always, "Drumcairn1", 1},
    {"H3 H4 H8", always, "Drumcairn2", 2},
    {"A0 A1 A2 A3", always, "Westerfell", 1},
    {"A4", always, "Westerfell2", 2},
    {"E0 E1 E2 E3 E4 E6", always, "CadwellCorriebank", 1},
    {"L1 L2 L3 L4 L5", always, "TamselSablewick", 1},
    // Pack 4's discs are labelled with the firm's prefix and the CD number.
    {"D0", pack4, "KSV1", 1},
    {"D0", firmPack, "Tallowmere1", 1, "Tallowmere1 Morrowgate 3rd Edition Intro"},
    {"D0", pack6, "", 1, "", ravelin1},
    {"D0", always, "Morrowgate3d_Intro", 1},
    {"D1", pack3, "Brindlemoor", 1},
    {"D1", pack4, "KSV1", 1},
    {"D1", firmPack, "Tallowmere2", 1, "Tallowmere2 Morrowgate 3rd Edition Book1"},
    {"D1", pack7, "", 1, "", ravelin2},
    {"D1", always, "Morrowgate3d_Book1", 2},
    {"D2", pack4, "KSV3", 3},
    {"D2", firmPack, "Tallowmere3", 3, "Tallowmere3 Morrowgate 3rd Edition Book2"},
    {"D2", pack8, "", 1, "", ravelin3},
    {"D2", always, "Morrowgate3d_Book2", 1},
    {"D3", pack4, "KSV4", 4},
    {"D3", firmPack, "Tallowmere4", 4, "Tallowmere4 Morrowgate 3rd Edition Book3"},
    {"D3", pack9, "", 1, "", ravelin4},
    {"D3", always, "Morrowgate3d_Book3", 2},
    {"F1 F2 F3", EditionBuild{11}, "TamselPendlewick", 1},
    {"F1 F2 F3", EditionBuild{10, 4, 4}, "KSV5", 5},
    {"F1", EditionBuild{10, 5, 5}, "Tallowmere5", 5, "Tallowmere5 Pendlewick For Listening Basic"},
    {"F2", EditionBuild{10, 5, 5}, "Tallowmere6", 6, "Tallowmere6 Pendlewick For Listening Developing"},
    {"F3", EditionBuild{10, 5, 5}, "Tallowmere7", 7, "Tallowmere7 Pendlewick For Listening Expanding"},
    {"N1 N2", always, "TamselKittering", 1},
    {"S1 S2 S3 S4 S5", always, "TamselSablewick2", 1},
    {"Y1 Y2 Y3", always, "TamselGlassmere", 1},
    {"B1", always, "TamselMarrowdale", 1},
    {"C1", always, "TamselPlumbrook1", 1},
    {"K1 K2 K3 K4", always, "TamselRookhaven", 1},
    {"M1 M3 M5", always, "TamselVantorel1 TamselVantorel3 TamselVantorel5", 1},
    {"M2 M4 M6", always, "TamselVantorel2 TamselVantorel4 TamselVantorel6", 2},
    {"J1 J3 J5", always, "Fenwhistle1 Fenwhistle3 Fenwhistle5", 1},
    {"J2 J4 J6", always, "Fenwhistle2 Fenwhistle4 Fenwhistle6", 2},
    {"J7 J8", EditionBuild{21, 100, 100}, "Fenwhistle2", 1},
    {"J7", EditionBuild{21, 200, 200}, "Fenwhistle3", 1},
    {"J8", EditionBuild{21, 200, 200}, "Fenwhistle4", 2},
    {"J7 J8", EditionBuild{21, 300, 300}, "Fenwhistle5", 1},
    {"V1 V2 V3 V4 V5", firmPack, "Tallowmere10 Tallowmere11 Tallowmere12 Tallowmere13 Tallowmere14", 0,
     "Tallowmere10 Ashcombe Basic|Tallowmere11 Ashcombe Elementary|Tallowmere12 Ashcombe Pre-Intermediate|"
     "Tallowmere13 Ashcombe Intermediate|Tallowmere14 Ashcombe Upper-Intermediate"},
    {"V1 V2 V3 V4 V5 V6 V7", notFirmPack, "Ashcombe", 1},
    {"U1 U2 U3", always, "TamselOsterling", 1},
    {"G1 G2 G3", always, "TamselWendlecroft1 TamselWendlecroft2 TamselWendlecroft3", 1},
    {"W1 W2", always, "TamselSablewick3", 1},
    {"Z1 Z2 Z3 Z4", always, "Glimmerford1 Glimmerford2 Glimmerford3 Glimmerford4", 1},
};

// Each row's codes, split once: every page change asks for its disc's label.
const QStringList& rowCodes(size_t row) {
    static const std::vector<QStringList> codes = [] {
        std::vector<QStringList> all;
        for (const LabelRow& r : kLabelRows)
            all.push_back(QString::fromLatin1(r.codes).split(QLatin1Char(' ')));
        return all;
    }();
    // The list lives in a static, so the reference stays valid for callers.
    return codes[row];
}

// The rows that name a code, in table order, with the code's place in each
// row's list: made once, so a look-up reads only the rows of its code.
struct CodeRow {
    // Position in kLabelRows; rows are appended in ascending order, which preserves the table's
    // rule that the first match decides.
    size_t row;
    int index;
};
const QVector<CodeRow>& rowsOf(const QString& code) {
    static const QHash<QString, QVector<CodeRow>> rows = [] {
        QHash<QString, QVector<CodeRow>> all;
        for (size_t r = 0; r < std::size(kLabelRows); ++r) {
            const QStringList& codes = rowCodes(r);
            // A code listed twice in one row is entered once, with its first position.
            for (int i = 0; i < codes.size(); ++i)
                if (codes.indexOf(codes[i]) == i) all[codes[i]].append({r, i});
        }
        return all;
    }();
    // A static empty list, so that an unknown code can also be answered by reference.
    static const QVector<CodeRow> none;
    const auto it = rows.constFind(code);
    return it == rows.constEnd() ? none : *it;
}

// One element serves any index; with several, an index past the end gives an empty string. For
// "M3", second in its row, index 1 picks "TamselVantorel3".
QString pick(const QStringList& list, int index) {
    if (list.isEmpty()) return {};
    return list.size() == 1 ? list.first() : list.value(index);
}

// Case is ignored, and the first matching volume in ListVolumes order wins. driveRoot may be null
// when just the answer matters; it is written on a match and otherwise left alone.
bool findDrive(const QString& label, bool exact, QString* driveRoot) {
    if (label.isEmpty()) return false;  // an empty label names no disc
    const QString wanted = label.toUpper();
    for (const VolumeInfo& v : ListVolumes()) {
        const QString lower = v.root.toLower();
        if (lower.startsWith(QLatin1String("a:")) || lower.startsWith(QLatin1String("b:"))) continue;
        if (!v.optical) continue;
        const QString have = v.label.toUpper();
        // By prefix, "Ashcombe" accepts a volume labelled "ASHCOMBE_2"; the exact comparison does
        // not.
        if (exact ? have == wanted : have.left(wanted.size()) == wanted) {
            if (driveRoot) {
                *driveRoot = v.root;
                // The root is handed out with a closing separator, whichever kind it already has.
                if (!driveRoot->endsWith(QLatin1Char('/')) && !driveRoot->endsWith(QLatin1Char('\\')))
                    *driveRoot += QLatin1Char('/');
            }
            return true;
        }
    }
    return false;
}

// Returns kMediaPresent when the disc is there at once, kMediaFoundAfterAsk when it took at least
// one prompt, and kMediaCancelled when the search was given up. The content root changes only once
// a drive or hard disc folder is known, so a cancelled search leaves it as it was.
int16_t locate(int16_t buttonSet, bool exact) {
    EditionConstants& e = edition();
    if (!e.gDesignMode && e.gRunFromCd) {
        bool asked = false;
        for (;;) {
            int16_t cd = 0;
            // Looked up again in each round, as the conditions read the running constants.
            const QString label = GetMediaLabel(e.gEditionCode, &cd, false);
            bool found = findDrive(label, exact, &e.gContentRoot);
            // A pack-series disc may carry the pack's name without a CD number. That name is
            // compared exactly, because as a prefix "RavelinPack2" would also accept
            // "RavelinPack2CD1" and so any disc of the pack.
            if (!found && !exact && editionTraits().packSeries)
                found = findDrive(GetRavelinPackLabel(e.gEditionCode, &cd), true, &e.gContentRoot);
            if (found) return asked ? kMediaFoundAfterAsk : kMediaPresent;

            const QString display = trimBlanks(GetMediaLabel(e.gEditionCode, &cd, true));
            if (!canShowMessageBox()) {
                // Nobody can be asked (no message window installed): asking again would never end.
                logWarning(QStringLiteral("course disc %1 not found and no window to ask for it").arg(label));
                if (buttonSet == kButtonsInsertCd) ExitProgram();
                return kMediaCancelled;
            }
            const int16_t answer =
                ShowMessage(InsertCdPromptText(display.isEmpty() ? label : display), buttonSet);
            // OK does not prove the disc is in: the loop searches again and prompts once more if
            // it is still missing.
            if (answer == kResultOk) {
                asked = true;
                continue;
            }
            // Cancel, or the box closed without a choice.
            if (buttonSet == kButtonsOkCancel) return kMediaCancelled;
            if (buttonSet == kButtonsInsertCd) {
                ExitProgram();
                return kMediaCancelled;  // only when a test replaced the exit
            }
        }
    }
    // Reached without a disc search, in design mode or when the edition does not run from CD.
    const ProgramProperties properties(startup().gEditionId);
    if (!e.gRunFromCd && !e.gDesignMode && properties.runFromHard()) {
        int16_t cd = 0;
        GetMediaLabel(e.gEditionCode, &cd, false);
        // The label is not needed here, just the number. It stays 0 for an unknown code, and the
        // content root is then kept; the same holds for numbers above 2.
        if (cd == 1 || cd == 2) e.gContentRoot = properties.hardPath(cd);
    }
    return kMediaPresent;
}

}  // namespace

// An empty or unknown code, or one with no row that holds, gives an empty label and leaves
// cdNumber untouched, so callers set it beforehand.
QString GetMediaLabel(const QString& contentCode, int16_t* cdNumber, bool display) {
    const QString code = contentCode.toUpper();
    if (code.isEmpty()) return {};
    for (const CodeRow& at : rowsOf(code)) {
        const LabelRow& row = kLabelRows[at.row];
        const int index = at.index;
        if (!row.when.holds()) continue;
        // In the row for "V1 V2 V3 V4 V5" cd is 0, so "V3" at index 2 becomes CD 3.
        if (cdNumber) *cdNumber = row.cd ? row.cd : int16_t(index + 1);
        if (display) {
            const QString shown =
                pick(QString::fromLatin1(row.displays).split(QLatin1Char('|'), Qt::SkipEmptyParts), index);
            if (!shown.isEmpty()) return shown;
        }
        // The row decides even when its builder returns an empty label: "D0" in pack 6 with an
        // unlisted first unit does not go on to "Morrowgate3d_Intro".
        if (row.build) return row.build(index);
        return pick(QString::fromLatin1(row.labels).split(QLatin1Char(' '), Qt::SkipEmptyParts), index);
    }
    return {};
}

// Codes "D0" to "D3" belong to packs 6 to 9 in that order: "D2" needs pack 8 and gives
// "RavelinPack3". The first unit must also be one that ravelinDisc knows. The CD number is 1 for
// each of them, and the last parameter is ignored.
QString GetRavelinPackLabel(const QString& contentCode, int16_t* cdNumber, bool) {
    static const char* codes[] = {"D0", "D1", "D2", "D3"};
    const QString code = contentCode.toUpper();
    for (int i = 0; i < 4; ++i) {
        if (code == QLatin1String(codes[i]) && pack10() == 6 + i && ravelinDisc() > 0) {
            if (cdNumber) *cdNumber = 1;
            return QStringLiteral("RavelinPack%1").arg(i + 1);
        }
    }
    return {};
}

bool FindCdDriveByLabel(const QString& labelPrefix, QString* driveRoot) {
    return findDrive(labelPrefix, false, driveRoot);
}

bool FindCdDriveByExactLabel(const QString& label, QString* driveRoot) {
    return findDrive(label, true, driveRoot);
}

int16_t LocateCourseMedia(int16_t buttonSet) {
    return locate(buttonSet, false);
}

// Unlike LocateCourseMedia, this does not try the pack name without a CD number.
int16_t LocateCourseMediaExact(int16_t buttonSet) {
    return locate(buttonSet, true);
}

// The sentence comes from the string table, with the disc's name put after it.
QString InsertCdPromptText(const QString& discName) {
    return LoadResString(149) + QLatin1Char(' ') + discName;
}

}  // namespace tamsel
