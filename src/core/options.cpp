#include "core/options.h"

#include <iterator>

#include "core/appcontext.h"
#include "core/editionconstants.h"
#include "core/globals.h"
#include "core/messagebox.h"
#include "platform/logger.h"
#include "platform/registry.h"
#include "core/editiontraits.h"

namespace tamsel {
namespace {

const QString kPropsRoot = QStringLiteral("SoftWare\\TamselLanguageProps\\");

// Every write of a setting: its own result, a failure reported.
bool writeSetting(const QString& key, const QString& name, const QString& value) {
    Registry& reg = appContext().registry();
    if (reg.write(Hive::CurrentUser, key, name, value)) return true;
    ReportSettingsWriteFailure(key + name, reg.lastError());
    return false;
}

// Copies "HardPath1", "HardPath2", ... up to the first missing number.
void copyHardPaths(Registry& reg, Hive fromHive, const QString& from, const QString& to) {
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("HardPath%1").arg(n);
        QString value;
        if (!reg.read(fromHive, from, name, &value)) break;
        writeSetting(to, name, value);
    }
}

// The program properties are asked for again and again (whether the program
// folder is "Limited", at each learner file's path; the hard-disk copy of the
// course, at each page change): what the user hive holds under an edition's
// key is kept with the hive's revision, and stands while the revision does
// (the hive is looked at all the same, as a read looks at it). Only the
// answers of a key the user hive has: without it the classes hive answers,
// and is read each time.
struct KeptProperty {
    QString key;
    QString name;
    quint64 revision = 0;
    QString text;
};
KeptProperty g_keptProperties[8];
int g_nextKeptProperty = 0;

const QString* keptProperty(const QString& key, const QString& name, quint64 revision) {
    for (const KeptProperty& kept : g_keptProperties)
        if (kept.revision == revision && kept.name == name && kept.key == key) return &kept.text;
    return nullptr;
}

void keepProperty(const QString& key, const QString& name, quint64 revision, const QString& text) {
    g_keptProperties[g_nextKeptProperty] = {key, name, revision, text};
    g_nextKeptProperty = (g_nextKeptProperty + 1) % int(std::size(g_keptProperties));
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

bool WriteBoolOption(const QString& name, bool value) {
    return WriteStringOption(name, BoolText(value));
}

bool WriteStringOption(const QString& name, const QString& value) {
    return writeSetting(CourseOptionsKey() + QLatin1Char('\\'), name, value);
}

void ReportSettingsWriteFailure(const QString& setting, const QString& reason) {
    logError(QStringLiteral("could not save the setting %1: %2").arg(setting, reason));
    // Without a window to show it in (the developer tool), the log is the report.
    if (startup().gSettingsWriteFailureReported || !canShowMessageBox()) return;
    startup().gSettingsWriteFailureReported = true;
    ShowMessage(QStringLiteral("Your settings could not be saved (%1).").arg(reason), kButtonsOk);
}

QString ProgramPropertiesKey(int16_t editionId) {
    return kPropsRoot + QString::number(editionId) + GetPackSuffix(editionId) + QLatin1Char('\\');
}

QString ProgramPropertiesKeyFor(const QString& editionKey) {
    return kPropsRoot + editionKey + QLatin1Char('\\');
}

bool ReadProgramProperty(int16_t editionId, const QString& name) {
    Registry& reg = appContext().registry();
    const QString key = ProgramPropertiesKey(editionId);
    const quint64 revision = reg.revision(Hive::CurrentUser);  // before the reads: a later one is not theirs
    if (const QString* kept = keptProperty(key, name, revision)) return IsTrueText(*kept);
    if (reg.keyExists(Hive::CurrentUser, key)) {
        const QString text = reg.read(Hive::CurrentUser, key, name);
        keepProperty(key, name, revision, text);
        return IsTrueText(text);
    }

    bool result = false;
    const bool inClassesRoot = reg.keyExists(Hive::ClassesRoot, key);
    const QString packKey = kPropsRoot + QStringLiteral("200");
    if (editionTraitsFor(editionId, edition().gPack2).classesRootProperties && !inClassesRoot &&
        reg.keyExists(Hive::ClassesRoot, packKey)) {
        const QString value = reg.read(Hive::ClassesRoot, packKey, name);
        result = IsTrueText(value);
        writeSetting(key, name, value);
        copyHardPaths(reg, Hive::ClassesRoot, packKey, key);
    }
    if (!inClassesRoot) return result;

    const QString value = reg.read(Hive::ClassesRoot, key, name);
    writeSetting(key, name, value);
    copyHardPaths(reg, Hive::ClassesRoot, key, key);
    return IsTrueText(value);
}

QString ReadProgramPropertyText(int16_t editionId, const QString& name) {
    const Registry& reg = appContext().registry();
    const QString key = ProgramPropertiesKey(editionId);
    const quint64 revision = reg.revision(Hive::CurrentUser);
    if (const QString* kept = keptProperty(key, name, revision)) return *kept;
    const QString text = reg.read(Hive::CurrentUser, key, name);
    if (reg.keyExists(Hive::CurrentUser, key)) keepProperty(key, name, revision, text);
    return text;
}

bool WriteProgramProperty(int16_t editionId, const QString& name, const QString& value) {
    return writeSetting(ProgramPropertiesKey(editionId), name, value);
}

}  // namespace tamsel
