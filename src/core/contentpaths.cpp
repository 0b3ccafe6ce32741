#include "core/contentpaths.h"

#include "core/editionconstants.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/options.h"
#include "platform/logger.h"
#include "platform/winpath.h"

namespace tamsel {

const ResolveRule kResolveRules[] = {
    {"WAV",
     "mode -3: B Wav\\ name; -2: B <code>\\ name; -1: B <user>\\ name, or L name when Limited; other: empty"},
    {"JPG", "page picture of the current unit: B <code>\\ name; otherwise B BMP\\ name"},
    {"TXT", "B <code>\\ name"},
    {"TIT", "B UNI\\ name"},
    {"BMP", "B BMP\\ name"},
    {"CON", "B UNI\\ name"},
    {"VAR", "U name, or L name when Limited"},
    {"CAN", "B UNI\\ name"},
    {"CAV", "U name, or L name when Limited"},
    {"COX COD", "B UNI\\ name if it exists; else B UNI\\ <library>\\ name if it exists; else B UNI\\ name"},
    {"DAT", "G:\\MPEGAV\\ name"},
    {"MPG WMV", "B MPG\\ <code>\\ name"},
    {"DLL", "B dll\\ name"},
    {"DEF", "U name, or L name when Limited"},
    {"CUR", "B CUR\\ name"},
    {"IDX", "R <code>\\ name"},
    {"DLX", "R <code>\\ name"},
    {"INF", "<program>Res\\ name, or LP name when Limited"},
    {"FAR", "B Far\\ name"},
    {"FON TTF", "B Fon\\ name"},
    {"BIN", "B bin\\ name"},
    {"EXE", "B ID\\ name"},
    {"SG3", "B SG3\\ name"},
    {"INI", "B INI\\ name"},
    {"SYS", "R name"},
    {"IND", "B DATA\\Index\\v\\ name"},
    {"HTM", "B htm\\ name"},
    {"XML", "switch on: <program>123.tzh\\XmL\\ name; off: U name, or L name when Limited"},
    {"AVI", "B AVI\\ name"},
    {"other", "B name"},
};
const int kResolveRuleCount = static_cast<int>(std::size(kResolveRules));

namespace {

// The folders of one call; an empty text where the folder cannot be built.
struct Folders {
    bool contentSwitch = false;
    QString base;         // B
    QString contentRoot;  // R
    QString editionCode;  // empty when unsafe
    QString user;         // U
};

QString refuse(const QString& what, const QString& value) {
    logWarning(QStringLiteral("path refused, unsafe ") + what + QStringLiteral(": ") + value);
    return {};
}

bool limited() {
    return ReadProgramProperty(startup().gEditionId, QString::fromLatin1(property::kLimited));
}

// The application-data folder of the edition: <Appdata><id><suffix>\Res\ .
QString limitedProgramFolder() {
    const int16_t id = startup().gEditionId;
    return GetAppDataFolder() + QString::number(id) + GetPackSuffix(id) + QStringLiteral("\\Res\\");
}

// A user file: U name, or L name when "Limited" is true.
QString userFile(const Folders& f, const QString& name) {
    const QString& user = startup().gUserName;
    if (!winpath::isSafeComponent(user)) return refuse(QStringLiteral("user name"), user);
    if (limited()) return limitedProgramFolder() + user + QLatin1Char('\\') + name;
    if (f.user.isEmpty()) return {};
    return f.user + name;
}

QString underBase(const Folders& f, const QString& sub, const QString& name) {
    if (f.base.isEmpty()) return {};
    return f.base + sub + name;
}

QString underCode(const Folders& f, const QString& folder, const QString& prefix, const QString& name) {
    if (folder.isEmpty()) return {};
    if (f.editionCode.isEmpty()) return refuse(QStringLiteral("edition code"), edition().gEditionCode);
    return folder + prefix + f.editionCode + QLatin1Char('\\') + name;
}

}  // namespace

QString ResolveFilePath(const QString& fileName, bool contentSwitch, int16_t wavMode) {
    if (!winpath::isSafeComponent(fileName)) return refuse(QStringLiteral("file name"), fileName);
    const EditionConstants& e = edition();
    const QString& root = e.gContentRoot;
    const QString& program = e.gProgramFolder;

    Folders f;
    f.contentSwitch = contentSwitch;
    if (contentSwitch) {
        if (!root.isEmpty()) f.base = root + QStringLiteral("123.tzh\\");
    } else if (!program.isEmpty()) {
        f.base = program + QStringLiteral("Res\\");
    }
    if (!root.isEmpty())
        f.contentRoot = root + (contentSwitch ? QStringLiteral("123.tzh\\") : QStringLiteral("Res\\"));
    if (winpath::isSafeComponent(e.gEditionCode)) f.editionCode = e.gEditionCode;
    if (!program.isEmpty())
        f.user = program + QStringLiteral("Res\\") + startup().gUserName + QLatin1Char('\\');

    const QString key = fileName.right(3).toUpper();
    const QString& name = fileName;

    if (key == QLatin1String("WAV")) {
        switch (wavMode) {
            case kWavTemplate:
                return underBase(f, QStringLiteral("Wav\\"), name);
            case kWavCourse:
                return underCode(f, f.base, QString(), name);
            case kWavLearner: {
                const QString& user = startup().gUserName;
                if (!winpath::isSafeComponent(user)) return refuse(QStringLiteral("user name"), user);
                if (limited()) return limitedProgramFolder() + user + QLatin1Char('\\') + name;
                return underBase(f, user + QLatin1Char('\\'), name);
            }
            default:
                return {};
        }
    }
    if (key == QLatin1String("JPG")) {
        const CourseState& c = course();
        const int width = c.gEditionCodeWidth + c.gUnitLetterWidth + c.gUnitNumberWidth;
        const QString unitPrefix = (e.gEditionCode + c.gUnitCode).toUpper();
        if (name.left(width).toUpper() == unitPrefix) return underCode(f, f.base, QString(), name);
        return underBase(f, QStringLiteral("BMP\\"), name);
    }
    if (key == QLatin1String("TXT")) return underCode(f, f.base, QString(), name);
    if (key == QLatin1String("TIT") || key == QLatin1String("CON") || key == QLatin1String("CAN"))
        return underBase(f, QStringLiteral("UNI\\"), name);
    if (key == QLatin1String("BMP")) return underBase(f, QStringLiteral("BMP\\"), name);
    if (key == QLatin1String("VAR") || key == QLatin1String("CAV") || key == QLatin1String("DEF"))
        return userFile(f, name);
    if (key == QLatin1String("COX") || key == QLatin1String("COD")) {
        if (f.base.isEmpty()) return {};
        const QString direct = f.base + QStringLiteral("UNI\\") + name;
        if (FileExists(direct)) return direct;
        const QString& dll = e.gResourceDll;
        const QString library = dll.left(std::max<qsizetype>(0, dll.size() - 4));
        if (winpath::isSafeComponent(library)) {
            const QString nested = f.base + QStringLiteral("UNI\\") + library + QLatin1Char('\\') + name;
            if (FileExists(nested)) return nested;
        }
        return direct;
    }
    if (key == QLatin1String("DAT")) return QStringLiteral("G:\\MPEGAV\\") + name;
    if (key == QLatin1String("MPG") || key == QLatin1String("WMV"))
        return underCode(f, f.base, QStringLiteral("MPG\\"), name);
    if (key == QLatin1String("DLL")) return underBase(f, QStringLiteral("dll\\"), name);
    if (key == QLatin1String("CUR")) return underBase(f, QStringLiteral("CUR\\"), name);
    if (key == QLatin1String("IDX") || key == QLatin1String("DLX"))
        return underCode(f, f.contentRoot, QString(), name);
    if (key == QLatin1String("INF")) {
        if (limited()) return limitedProgramFolder() + name;
        return program.isEmpty() ? QString() : program + QStringLiteral("Res\\") + name;
    }
    if (key == QLatin1String("FAR")) return underBase(f, QStringLiteral("Far\\"), name);
    if (key == QLatin1String("FON") || key == QLatin1String("TTF"))
        return underBase(f, QStringLiteral("Fon\\"), name);
    if (key == QLatin1String("BIN")) return underBase(f, QStringLiteral("bin\\"), name);
    if (key == QLatin1String("EXE")) return underBase(f, QStringLiteral("ID\\"), name);
    if (key == QLatin1String("SG3")) return underBase(f, QStringLiteral("SG3\\"), name);
    if (key == QLatin1String("INI")) return underBase(f, QStringLiteral("INI\\"), name);
    if (key == QLatin1String("SYS")) return f.contentRoot.isEmpty() ? QString() : f.contentRoot + name;
    if (key == QLatin1String("IND")) return underBase(f, QStringLiteral("DATA\\Index\\v\\"), name);
    if (key == QLatin1String("HTM")) return underBase(f, QStringLiteral("htm\\"), name);
    if (key == QLatin1String("XML")) {
        if (contentSwitch)
            return program.isEmpty() ? QString() : program + QStringLiteral("123.tzh\\XmL\\") + name;
        return userFile(f, name);
    }
    if (key == QLatin1String("AVI")) return underBase(f, QStringLiteral("AVI\\"), name);
    return underBase(f, QString(), name);
}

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
    const int cut =
        std::max(moviePath.lastIndexOf(QLatin1Char('\\')), moviePath.lastIndexOf(QLatin1Char('/')));
    if (cut < 0) return {};
    const QString file = moviePath.mid(cut + 1);
    return edition().gEditionCode + file.mid(2, std::max<qsizetype>(0, file.size() - 6)) +
           QStringLiteral(".tit");
}

}  // namespace tamsel
