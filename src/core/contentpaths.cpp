/*
 * Turns a bare file name into a full path in two steps: the rule table, searched by the name's
 * last three characters, gives a place, and ResolveFilePath builds the folders that place needs
 * and hands them to a small helper. A folder that cannot be built stays empty, and the helpers
 * pass that on as an empty path. The helpers join texts without checking the file name, so they
 * depend on ResolveFilePath having refused an unsafe one first. A path that is returned does not
 * promise that the file exists.
 */
#include "core/contentpaths.h"

#include "core/editionconstants.h"
#include "core/fileservices.h"
#include "core/courseplace.h"
#include "core/globals.h"
#include "core/options.h"
#include "core/programproperties.h"
#include "platform/logger.h"
#include "platform/atomicsave.h"
#include "platform/winpath.h"

#include <cstring>

namespace tamsel {

// Each extension's rule, read by ResolveFilePath and printed by the
// developer tool. B: the base folder (the content's "123.tzh\" with the
// switch on, the program's "Res\" with it off); R: the content root's
// "123.tzh\" or "Res\"; U: the user's folder; L: the user's folder under
// the application-data folder when the program folder is "Limited".
const ResolveRule kResolveRules[] = {
    {"WAV", ResolvePlace::Wave, "",
     "mode -3: B Wav\\ name; -2: B <code>\\ name; -1: B <user>\\ name, or L name when Limited; other: empty"},
    {"JPG", ResolvePlace::PagePicture, "BMP\\",
     "page picture of the current unit: B <code>\\ name; otherwise B BMP\\ name"},
    {"TXT", ResolvePlace::BaseCode, "", "B <code>\\ name"},
    {"TIT", ResolvePlace::Base, "UNI\\", "B UNI\\ name"},
    {"BMP", ResolvePlace::Base, "BMP\\", "B BMP\\ name"},
    {"CON", ResolvePlace::Base, "UNI\\", "B UNI\\ name"},
    {"VAR", ResolvePlace::User, "", "U name, or L name when Limited"},
    {"CAN", ResolvePlace::Base, "UNI\\", "B UNI\\ name"},
    {"CAV", ResolvePlace::User, "", "U name, or L name when Limited"},
    {"COX COD", ResolvePlace::ObjectArchive, "UNI\\",
     "B UNI\\ name if it exists; else B UNI\\ <library>\\ name if it exists; else B UNI\\ name"},
    {"DAT", ResolvePlace::Fixed, "G:\\MPEGAV\\", "G:\\MPEGAV\\ name"},
    {"MPG WMV", ResolvePlace::BaseCode, "MPG\\", "B MPG\\ <code>\\ name"},
    {"DLL", ResolvePlace::Base, "dll\\", "B dll\\ name"},
    {"DEF", ResolvePlace::User, "", "U name, or L name when Limited"},
    {"CUR", ResolvePlace::Base, "CUR\\", "B CUR\\ name"},
    {"IDX", ResolvePlace::RootCode, "", "R <code>\\ name"},
    {"DLX", ResolvePlace::RootCode, "", "R <code>\\ name"},
    {"INF", ResolvePlace::ProgramRes, "", "<program>Res\\ name, or LP name when Limited"},
    {"FAR", ResolvePlace::Base, "Far\\", "B Far\\ name"},
    {"FON TTF", ResolvePlace::Base, "Fon\\", "B Fon\\ name"},
    {"BIN", ResolvePlace::Base, "bin\\", "B bin\\ name"},
    {"EXE", ResolvePlace::Base, "ID\\", "B ID\\ name"},
    {"SG3", ResolvePlace::Base, "SG3\\", "B SG3\\ name"},
    {"INI", ResolvePlace::Base, "INI\\", "B INI\\ name"},
    {"SYS", ResolvePlace::Root, "", "R name"},
    {"IND", ResolvePlace::Base, "DATA\\Index\\v\\", "B DATA\\Index\\v\\ name"},
    {"HTM", ResolvePlace::Base, "htm\\", "B htm\\ name"},
    {"XML", ResolvePlace::Xml, "123.tzh\\XmL\\",
     "switch on: <program>123.tzh\\XmL\\ name; off: U name, or L name when Limited"},
    {"AVI", ResolvePlace::Base, "AVI\\", "B AVI\\ name"},
    {"other", ResolvePlace::Base, "", "B name"},
};
// Counts the "other" row too, which resolveRuleFor relies on being the last one.
const int kResolveRuleCount = static_cast<int>(std::size(kResolveRules));

namespace {
// Whether key is one of a rule's extensions (keys: separated by spaces),
// looked at where they stand: a page change resolves several names.
bool ruleNames(const char* keys, const QString& key) {
    // For the keys "MPG WMV" and the key "WMV", the first pass compares "MPG", steps past the
    // blank, and the second pass matches the rest up to the terminating zero. The comparison is
    // case-sensitive, so the table's keys must be in capitals like the key passed in.
    for (const char* p = keys;;) {
        const char* end = std::strchr(p, ' ');
        const qsizetype length = end ? end - p : qsizetype(std::strlen(p));
        if (key == QLatin1String(p, length)) return true;
        if (!end) return false;
        p = end + 1;
    }
}
}  // namespace

const ResolveRule& resolveRuleFor(const QString& fileName) {
    // Takes the last three characters, not the text after the dot: "a.jpg" gives "JPG", but
    // "a.html" gives "TML" and ends at the "other" rule.
    const QString key = fileName.right(3).toUpper();
    // The last row is left out of the search and returned when no other row matches, so new rows
    // must go in before it.
    for (int i = 0; i + 1 < kResolveRuleCount; ++i)
        if (ruleNames(kResolveRules[i].keys, key)) return kResolveRules[i];
    return kResolveRules[kResolveRuleCount - 1];
}

namespace {

// The folders of one call; an empty text where the folder cannot be built.
struct Folders {
    bool contentSwitch = false;
    // Also empty when the rule at hand does not use the folder, so a helper must read just those
    // fields that ResolveFilePath fills for its place.
    QString base;         // B
    QString contentRoot;  // R
    QString editionCode;  // empty when unsafe
    QString user;         // U
};

// Returns the empty path itself, so that a caller can log and give up in one return statement.
QString refuse(const QString& what, const QString& value) {
    logWarning(QStringLiteral("path refused, unsafe ") + what + QStringLiteral(": ") + value);
    return {};
}

bool limited() {
    return ProgramProperties(startup().gEditionId).limited();
}

// The application-data folder of the edition: <Appdata><id><suffix>\Res\ .
QString limitedProgramFolder() {
    const int16_t id = startup().gEditionId;
    // No separator is put in after the application-data folder, so GetAppDataFolder() has to
    // supply its own at the end.
    return GetAppDataFolder() + QString::number(id) + GetPackSuffix(id) + QStringLiteral("\\Res\\");
}

// A user file: U name, or L name when "Limited" is true.
QString userFile(const Folders& f, const QString& name) {
    const QString& user = startup().gUserName;
    // Comes before both branches because the user name becomes a folder in each. ResolveFilePath
    // has already put the unchecked name into f.user, and this test keeps such a path from being
    // returned.
    if (!IsUserFolderName(user)) return refuse(QStringLiteral("user name"), user);
    // Tested before f.user, since the application-data path does not depend on the program folder
    // being known.
    if (limited()) return limitedProgramFolder() + user + QLatin1Char('\\') + name;
    if (f.user.isEmpty()) return {};
    return f.user + name;
}

QString underBase(const Folders& f, const QString& sub, const QString& name) {
    if (f.base.isEmpty()) return {};
    // Nothing is inserted between the pieces: sub must be empty or end with a backslash.
    return f.base + sub + name;
}

QString underCode(const Folders& f, const QString& folder, const QString& prefix, const QString& name) {
    // An unknown folder gives an empty path without a log entry; an unusable edition code is
    // logged. With the prefix "MPG\" and the code "AB", "x.mpg" becomes folder, "MPG\AB\",
    // "x.mpg".
    if (folder.isEmpty()) return {};
    if (f.editionCode.isEmpty()) return refuse(QStringLiteral("edition code"), edition().gEditionCode);
    return folder + prefix + f.editionCode + QLatin1Char('\\') + name;
}

QString waveFile(const Folders& f, const QString& name, int16_t wavMode) {
    switch (wavMode) {
        case kWavTemplate:
            return underBase(f, QStringLiteral("Wav\\"), name);
        case kWavCourse:
            return underCode(f, f.base, QString(), name);
        case kWavLearner: {
            // Recordings are placed under the base folder, so unlike the files of userFile they
            // move with the content switch. f.user is not filled for the Wave place and cannot be
            // used here.
            const QString& user = startup().gUserName;
            if (!IsUserFolderName(user)) return refuse(QStringLiteral("user name"), user);
            if (limited()) return limitedProgramFolder() + user + QLatin1Char('\\') + name;
            return underBase(f, user + QLatin1Char('\\'), name);
        }
        default:
            // ResolveFilePath's default mode 0 ends here, so a WAV asked for without a mode has no
            // path.
            return {};
    }
}

// A page picture of the unit on screen lies with the book's content, any
// other picture in the shared "BMP" folder.
QString pictureFile(const Folders& f, const QString& name, const QString& otherFolder,
                    const QString& unitOnScreen) {
    const CourseState& c = course();
    // The widths must add up to the length of the code plus the unit. With widths 2, 1 and 2, code
    // "AB" and unit "U02", "abu02p1.jpg" is cut to "ABU02", matches, and goes to the code's
    // folder; with any other sum nothing would match and each picture would go to the shared
    // folder.
    const int width = c.gEditionCodeWidth + c.gUnitLetterWidth + c.gUnitNumberWidth;
    const QString unit = unitOnScreen.isEmpty() ? bookStartPlace().unitCode : unitOnScreen;
    const QString unitPrefix = (edition().gEditionCode + unit).toUpper();
    if (name.left(width).toUpper() == unitPrefix) return underCode(f, f.base, QString(), name);
    return underBase(f, otherFolder, name);
}

// The object-file archive lies in "UNI", or in a folder named after the
// picture library inside it.
QString objectArchiveFile(const Folders& f, const QString& folder, const QString& name) {
    if (f.base.isEmpty()) return {};
    const QString direct = f.base + folder + name;
    if (FileExists(direct)) return direct;
    const QString& dll = edition().gResourceDll;
    // Drops a four-character ending, so "Blue.dll" gives "Blue". The lower bound of 0 matters
    // because left() with a negative count returns the whole text.
    const QString library = dll.left(std::max<qsizetype>(0, dll.size() - 4));
    // The library name becomes a folder of the path, so an unsafe one skips the nested place; the
    // direct path is still returned.
    if (winpath::isSafeComponent(library)) {
        const QString nested = f.base + folder + library + QLatin1Char('\\') + name;
        if (FileExists(nested)) return nested;
    }
    // Neither file exists here; the caller gets the usual place rather than an empty path.
    return direct;
}

}  // namespace

const QStringList& ProgramFolderNames() {
    static const QStringList kNames{QStringLiteral("dll"), QStringLiteral("xml"), QStringLiteral("UNI"),
                                    QStringLiteral("Far")};
    return kNames;
}

bool IsUserFolderName(const QString& name) {
    // The folder list is matched against the whole name, so "XML" is refused while "xml2" passes;
    // the reserved prefix is matched at the beginning alone. Letter case is ignored because
    // Windows-style folder names do not differ by it.
    return winpath::isSafeComponent(name) && !ProgramFolderNames().contains(name, Qt::CaseInsensitive) &&
           !name.startsWith(QLatin1String(kReservedNamePrefix), Qt::CaseInsensitive);
}

QString ResolveFilePath(const QString& fileName, bool contentSwitch, int16_t wavMode,
                        const QString& unitOnScreen) {
    // Must stay ahead of everything else, as each branch below appends the name to a folder as it
    // stands.
    if (!winpath::isSafeComponent(fileName)) return refuse(QStringLiteral("file name"), fileName);
    const EditionConstants& e = edition();
    const QString& root = e.gContentRoot;
    const QString& program = e.gProgramFolder;

    const ResolveRule& rule = resolveRuleFor(fileName);
    // Only the folders the rule's place is built from (a learner's file, asked
    // for at every page change, wants the user's folder alone).
    const ResolvePlace place = rule.place;
    // XML files change sides with the switch: with it off they are the user's files, with it on
    // they come from the program folder.
    const bool userPlace = place == ResolvePlace::User || (place == ResolvePlace::Xml && !contentSwitch);
    const bool rootPlace = place == ResolvePlace::RootCode || place == ResolvePlace::Root;
    // Overlaps the other groups: three of these places also need the base folder, and RootCode
    // needs the content root.
    const bool codePlace = place == ResolvePlace::Wave || place == ResolvePlace::PagePicture ||
                           place == ResolvePlace::BaseCode || place == ResolvePlace::RootCode;
    // Defined by exclusion, so a place added to the enum gets a base folder unless it is excluded
    // here.
    const bool basePlace = !userPlace && !rootPlace && place != ResolvePlace::Fixed &&
                           place != ResolvePlace::ProgramRes && place != ResolvePlace::Xml;
    Folders f;
    f.contentSwitch = contentSwitch;
    // When the folder the switch asks for is unknown, the base stays empty; the other side is not
    // tried in its place.
    if (basePlace && contentSwitch && !root.isEmpty())
        f.base = root + QStringLiteral("123.tzh\\");
    else if (basePlace && !contentSwitch && !program.isEmpty())
        f.base = program + QStringLiteral("Res\\");
    // Both switch positions stay under the content root here, while the base folder moves to the
    // program folder when the switch is off.
    if (rootPlace && !root.isEmpty())
        f.contentRoot = root + (contentSwitch ? QStringLiteral("123.tzh\\") : QStringLiteral("Res\\"));
    // An unsafe code is left out without a word; underCode logs it when it finds the field empty.
    if (codePlace && winpath::isSafeComponent(e.gEditionCode)) f.editionCode = e.gEditionCode;
    if (userPlace && !program.isEmpty())
        f.user = program + QStringLiteral("Res\\") + startup().gUserName + QLatin1Char('\\');

    const QString folder = QString::fromLatin1(rule.folder);
    const QString& name = fileName;
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a new place.
    switch (rule.place) {
        case ResolvePlace::Wave:
            return waveFile(f, name, wavMode);
        case ResolvePlace::PagePicture:
            return pictureFile(f, name, folder, unitOnScreen);
        case ResolvePlace::Base:
            return underBase(f, folder, name);
        case ResolvePlace::BaseCode:
            return underCode(f, f.base, folder, name);
        case ResolvePlace::RootCode:
            return underCode(f, f.contentRoot, folder, name);
        case ResolvePlace::Root:
            return f.contentRoot.isEmpty() ? QString() : f.contentRoot + name;
        case ResolvePlace::User:
            return userFile(f, name);
        case ResolvePlace::ObjectArchive:
            return objectArchiveFile(f, folder, name);
        case ResolvePlace::Fixed:
            // The rule's folder is already a full path, so the switch, the user and the edition
            // have no effect.
            return folder + name;
        case ResolvePlace::ProgramRes:
            // These files belong to the edition and not to a user, so no user name is added or
            // checked.
            if (limited()) return limitedProgramFolder() + name;
            return program.isEmpty() ? QString() : program + QStringLiteral("Res\\") + name;
        case ResolvePlace::Xml:
            // The rule's folder already contains "123.tzh\", so it is joined to the program folder
            // directly, without "Res\" and without the content root.
            if (contentSwitch) return program.isEmpty() ? QString() : program + folder + name;
            return userFile(f, name);
    }
    return {};
}

// The text has no dot, so a caller building a file name adds it. The mixed letter case does not
// affect the rule lookup, which converts to capitals.
QString GetObjectFileExtension(uint8_t kind) {
    switch (kind) {
        case 1:
            return QStringLiteral("Con");
        case 2:
            return QStringLiteral("var");
        case 3:
            return QStringLiteral("Can");
        case 4:
            return QStringLiteral("Cav");
        default:
            return {};
    }
}

QString GetSubtitleFileName(const QString& moviePath) {
    // Either separator may come last; a missing one counts as -1, so the result is negative when
    // the path has neither.
    const int cut =
        std::max(moviePath.lastIndexOf(QLatin1Char('\\')), moviePath.lastIndexOf(QLatin1Char('/')));
    if (cut < 0) return {};
    const QString file = moviePath.mid(cut + 1);
    // The 6 is the two leading and four trailing characters: "XY0102.mpg" has 10, so 4 are taken
    // from position 2, and the code "AB" gives "AB0102.tit". For a shorter name such as "X.mpg"
    // the bound of 0 leaves "AB.tit"; a length of -1 would make mid() take the rest of the name.
    return edition().gEditionCode + file.mid(2, std::max<qsizetype>(0, file.size() - 6)) +
           QStringLiteral(".tit");
}

}  // namespace tamsel
