#pragma once
// The two small stores of named texts in the registry (platform/registry.h):
//   course options:     HKEY_CURRENT_USER "SoftWare\<picture library without .dll>"
//   program properties: HKEY_CURRENT_USER "SoftWare\TamselLanguageProps\<edition key>\"
// Booleans are stored as "True"/"False" and read true exactly when the text,
// upper-cased, is "TRUE"; anything missing reads false or empty. An installer
// may have written the properties only under the classes root: the first
// boolean read copies them (with "HardPath1", "HardPath2", ...) to the user.
// The options' names and meanings, the off switches among them, belong to
// CourseOptions (core/courseoptions.h), which every caller goes through.
// Every write checks its own result: a failure is reported
// (ReportSettingsWriteFailure) and returned.
#include <QString>
#include <cstdint>

namespace tamsel {

// "True" reads true in any letter case; every other text false.
bool IsTrueText(const QString& text);
QString BoolText(bool value);  // "True" / "False"

// The course-options key of the running edition's picture library.
QString CourseOptionsKey();
bool ReadBoolOption(const QString& name);
QString ReadStringOption(const QString& name);
// False when the value could not be saved (already reported).
bool WriteBoolOption(const QString& name, bool value);
bool WriteStringOption(const QString& name, const QString& value);

// The program-properties key of an edition, with the pack suffix of its pack global.
QString ProgramPropertiesKey(int16_t editionId);
// The program-properties key of an edition key ("21300").
QString ProgramPropertiesKeyFor(const QString& editionKey);
// The store under ProgramProperties (which names the properties).
bool ReadProgramProperty(int16_t editionId, const QString& name);
QString ReadProgramPropertyText(int16_t editionId, const QString& name);
bool WriteProgramProperty(int16_t editionId, const QString& name, const QString& value);

// A setting that could not be saved: always logged; the learner hears of it
// once per run, in the skinned message box, with the system's reason.
void ReportSettingsWriteFailure(const QString& setting, const QString& reason);

}  // namespace tamsel
