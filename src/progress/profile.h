#pragma once
// The learner's profile in the progress document: <Info> under the root with
// UserName, Name, Family, Telephone, Mobile and email (created in that order
// when missing, empty but UserName). Also the input rules of the profile
// window and the ".apc" export's default name.
#include <QString>

namespace tamsel {

class XmlDocument;

struct ProfileFields {
    QString userName;
    QString name;
    QString family;
    QString telephone;
    QString mobile;
    QString email;
};

// Makes sure <Info> and its six children exist (UserName filled with the
// given user) and reads what they hold. False when the document has no root.
bool EnsureProfile(XmlDocument& doc, const QString& userName, ProfileFields* fields);
// Writes the six texts (trimmed) into a document that has its profile.
bool WriteProfile(XmlDocument& doc, const ProfileFields& fields);

// The e-mail rule: letters a-z, A-Z, digits, "+", "-", "_", "." and at most one
// "@", which is neither first nor last; at least one "."; not starting with ".".
bool CheckEmailFormat(const QString& address);
// The name and e-mail boxes take codes below 128 only: the key, or 0.
int FilterLetter(int keyCode);
// The export's file name in the dialog ("RavelinPack1.apc" ... in the pack series; else empty).
QString DefaultExportName();

}  // namespace tamsel
