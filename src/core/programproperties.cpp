/*
 * Turns each property into a read or write under the edition's id. The object holds only that id
 * and caches no value, so each getter asks the store again. Flags are written as the text BoolText
 * gives, folders and the pack as plain text. limitedUnstored asks the registry directly, because a
 * plain true or false cannot show whether the value is there at all.
 */
#include "core/programproperties.h"

#include "core/appcontext.h"
#include "core/options.h"
#include "platform/registry.h"

namespace tamsel {

namespace {
QString name(const char* property) {
    return QString::fromLatin1(property);
}
}  // namespace

// Null for a disc other than 1 or 2; callers must test for it before making a QString of the name.
const char* ProgramProperties::hardPathName(int disc) {
    return disc == 1 ? kHardPath1 : disc == 2 ? kHardPath2 : nullptr;
}

bool ProgramProperties::runFromHard() const {
    return ReadProgramProperty(m_editionId, name(kRunFromHard));
}
bool ProgramProperties::setRunFromHard(bool on) {
    return WriteProgramProperty(m_editionId, name(kRunFromHard), BoolText(on));
}

QString ProgramProperties::hardPath(int disc) const {
    const char* property = hardPathName(disc);
    return property ? ReadProgramPropertyText(m_editionId, name(property)) : QString();
}
bool ProgramProperties::setHardPath(int disc, const QString& folder) {
    const char* property = hardPathName(disc);
    // For another disc the && stops here: the answer is false and nothing is written.
    return property && WriteProgramProperty(m_editionId, name(property), folder);
}

bool ProgramProperties::limited() const {
    return ReadProgramProperty(m_editionId, name(kLimited));
}
bool ProgramProperties::setLimited(bool on) {
    return WriteProgramProperty(m_editionId, name(kLimited), BoolText(on));
}

bool ProgramProperties::limitedUnstored() const {
    const Registry& registry = appContext().registry();
    const QString key = ProgramPropertiesKey(m_editionId);
    QString stored;
    // Both halves matter: an edition whose key does not exist gives false, and so does one whose
    // value can be read, whatever its text.
    return registry.keyExists(Hive::CurrentUser, key) &&
           !registry.read(Hive::CurrentUser, key, name(kLimited), &stored);
}

bool ProgramProperties::compile() const {
    return ReadProgramProperty(m_editionId, name(kCompile));
}
bool ProgramProperties::design() const {
    return ReadProgramProperty(m_editionId, name(kDesign));
}

QString ProgramProperties::pack() const {
    return ReadProgramPropertyText(m_editionId, name(kPack));
}
bool ProgramProperties::setPack(int pack) {
    // Pack 3 is stored as "3", and pack() hands that text back without turning it into a number.
    return WriteProgramProperty(m_editionId, name(kPack), QString::number(pack));
}

}  // namespace tamsel
