#include "core/options.h"

#include "core/appcontext.h"
#include "core/editionconstants.h"
#include "core/globals.h"
#include "platform/logger.h"
#include "platform/registry.h"

namespace tamsel {
namespace {

const QString kPropsRoot = QStringLiteral("SoftWare\\TamselLanguageProps\\");

// Copies "HardPath1", "HardPath2", ... up to the first missing number.
void copyHardPaths(Registry& reg, Hive fromHive, const QString& from, const QString& to) {
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("HardPath%1").arg(n);
        QString value;
        if (!reg.read(fromHive, from, name, &value)) break;
        reg.write(Hive::CurrentUser, to, name, value);
    }
}

}  // namespace

bool IsTrueText(const QString& text) {
    return text.toUpper() == QLatin1String("TRUE");
}
QString BoolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString CourseOptionsKey() {
    const QString& dll = edition().gResourceDll;
    return QStringLiteral("SoftWare\\") + dll.left(std::max<qsizetype>(0, dll.size() - 4)).trimmed();
}

bool ReadBoolOption(const QString& name) {
    return IsTrueText(ReadStringOption(name));
}

QString ReadStringOption(const QString& name) {
    return appContext().registry().read(Hive::CurrentUser, CourseOptionsKey(), name);
}

void WriteBoolOption(const QString& name, bool value) {
    WriteStringOption(name, BoolText(value));
}

void WriteStringOption(const QString& name, const QString& value) {
    if (!appContext().registry().write(Hive::CurrentUser, CourseOptionsKey(), name, value))
        logWarning(QStringLiteral("could not write the option ") + name);
}

QString ProgramPropertiesKey(int16_t editionId) {
    return kPropsRoot + QString::number(editionId) + GetPackSuffix(editionId) + QLatin1Char('\\');
}

bool ReadProgramProperty(int16_t editionId, const QString& name) {
    Registry& reg = appContext().registry();
    const QString key = ProgramPropertiesKey(editionId);
    if (reg.keyExists(Hive::CurrentUser, key)) return IsTrueText(reg.read(Hive::CurrentUser, key, name));

    bool result = false;
    const bool inClassesRoot = reg.keyExists(Hive::ClassesRoot, key);
    const QString packKey = kPropsRoot + QStringLiteral("200");
    if (editionId == 2 && edition().gPack2 == 200 && !inClassesRoot &&
        reg.keyExists(Hive::ClassesRoot, packKey)) {
        const QString value = reg.read(Hive::ClassesRoot, packKey, name);
        result = IsTrueText(value);
        reg.write(Hive::CurrentUser, key, name, value);
        copyHardPaths(reg, Hive::ClassesRoot, packKey, key);
    }
    if (!inClassesRoot) return result;

    const QString value = reg.read(Hive::ClassesRoot, key, name);
    reg.write(Hive::CurrentUser, key, name, value);
    copyHardPaths(reg, Hive::ClassesRoot, key, key);
    return IsTrueText(value);
}

QString ReadProgramPropertyText(int16_t editionId, const QString& name) {
    return appContext().registry().read(Hive::CurrentUser, ProgramPropertiesKey(editionId), name);
}

void WriteProgramProperty(int16_t editionId, const QString& name, const QString& value) {
    if (!appContext().registry().write(Hive::CurrentUser, ProgramPropertiesKey(editionId), name, value))
        logWarning(QStringLiteral("could not write the program property ") + name);
}

}  // namespace tamsel
