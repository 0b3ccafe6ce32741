// tamsel-dev option / property: reads and writes the course options and the
// program properties in the registry hives of TAMSEL_REGISTRY_DIR. A value
// that cannot be saved ends the tool with status 2 and the system's reason.
#include "core/appcontext.h"
#include "core/editiontable.h"
#include "core/globals.h"
#include "core/options.h"
#include "devcommand.h"
#include "platform/registry.h"

namespace tamsel::dev {
namespace {

// Takes "--edition N" (default 21) off the arguments and applies that edition.
bool takeEdition(QStringList& args, int16_t* editionId) {
    int id = 21;
    const int at = args.indexOf(QStringLiteral("--edition"));
    if (at >= 0 && at + 1 < args.size()) {
        id = args[at + 1].toInt();
        args.remove(at, 2);
    }
    *editionId = static_cast<int16_t>(id);
    return applyEditionConstants(id);
}

int runOption(const QStringList& input) {
    QStringList args = input;
    int16_t id = 0;
    if (!takeEdition(args, &id)) return fail("unknown edition");
    if (args.size() == 2 && args[0] == "get") {
        out(ReadStringOption(args[1]));
        return 0;
    }
    if (args.size() == 2 && args[0] == "bool") {
        out(BoolText(ReadBoolOption(args[1])));
        return 0;
    }
    if (args.size() == 3 && args[0] == "set") {
        if (!WriteStringOption(args[1], args[2]))
            return fail(QStringLiteral("%1\\%2 not saved: %3")
                            .arg(CourseOptionsKey(), args[1], appContext().registry().lastError()));
        out(QStringLiteral("%1\\%2 = %3").arg(CourseOptionsKey(), args[1], ReadStringOption(args[1])));
        return 0;
    }
    return fail("usage: option get|bool NAME | option set NAME VALUE [--edition N]");
}

int runProperty(const QStringList& input) {
    QStringList args = input;
    int16_t id = 0;
    if (!takeEdition(args, &id)) return fail("unknown edition");
    if (args.size() == 2 && args[0] == "get") {
        out(ReadProgramPropertyText(id, args[1]));
        return 0;
    }
    if (args.size() == 2 && args[0] == "bool") {
        // The boolean read copies an installer's classes-root values to the user, as the program does.
        out(BoolText(ReadProgramProperty(id, args[1])));
        return 0;
    }
    if (args.size() == 3 && args[0] == "set") {
        if (!WriteProgramProperty(id, args[1], args[2]))
            return fail(QStringLiteral("%1%2 not saved: %3")
                            .arg(ProgramPropertiesKey(id), args[1], appContext().registry().lastError()));
        out(QStringLiteral("%1%2 = %3")
                .arg(ProgramPropertiesKey(id), args[1], ReadProgramPropertyText(id, args[1])));
        return 0;
    }
    return fail("usage: property get|bool NAME | property set NAME VALUE [--edition N]");
}

}  // namespace

TAMSEL_DEV_COMMAND(option, "option", "get|bool NAME | set NAME VALUE [--edition N]  (course options)",
                   runOption);
TAMSEL_DEV_COMMAND(property, "property", "get|bool NAME | set NAME VALUE [--edition N]  (program properties)",
                   runProperty);

}  // namespace tamsel::dev
