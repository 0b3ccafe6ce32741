#pragma once
// The program's own settings, apart from the course's registry hives:
// "<configuration folder>/tamsel/tamsel.conf" (XDG_CONFIG_HOME, else
// ~/.config), an INI file. It keeps the course folder the learner chose
// ([Course] Folder), so the next start opens it without being told.
#include <QString>

namespace tamsel {

QString programSettingsPath();
// The remembered course folder, or empty.
QString rememberedCourseFolder();
// Keeps the folder (made absolute); false, with a logged warning, when the file cannot be written.
bool rememberCourseFolder(const QString& folder);

}  // namespace tamsel
