/*
 * Keeps the learner's profile in the progress document and holds the input rules of the profile
 * window. One table ties each element name to its ProfileFields member, and reading and writing
 * both loop over it, so they agree on the names. EnsureProfile() has to come before
 * WriteProfile(), which fills existing elements and creates none. Neither saves the document; that
 * is left to the caller.
 */
#include "progress/profile.h"

#include "core/globals.h"
#include "platform/xmldocument.h"
#include "progress/progressstore.h"
#include "core/editiontraits.h"

namespace tamsel {

namespace {

struct InfoChild {
    const char* name;
    QString ProfileFields::*field;
};

constexpr const char* kInfo = "Info";

const InfoChild kInfoChildren[] = {
    {"UserName", &ProfileFields::userName}, {"Name", &ProfileFields::name},
    {"Family", &ProfileFields::family},     {"Telephone", &ProfileFields::telephone},
    {"Mobile", &ProfileFields::mobile},     {"email", &ProfileFields::email},
};

QString childPath(const InfoChild& child) {
    return edition().gProgressRootTag + QStringLiteral("<Info><") + QString::fromLatin1(child.name) +
           QLatin1Char('>');
}

XmlNode infoElement(const XmlDocument& doc) {
    for (const XmlNode& node : doc.documentElement().childNodes())
        if (node.isElement() && node.nodeName().compare(QLatin1String(kInfo), Qt::CaseInsensitive) == 0)
            return node;
    return {};
}

}  // namespace

bool EnsureProfile(XmlDocument& doc, const QString& userName, ProfileFields* fields) {
    if (!doc.hasRoot()) return false;
    XmlNode info = infoElement(doc);
    if (info.isNull()) info = doc.documentElement().appendElement(QString::fromLatin1(kInfo));
    ProfileFields read;
    // Stands when the UserName element is missing; a stored name replaces it in the loop.
    read.userName = userName;
    for (const InfoChild& child : kInfoChildren) {
        QString value;
        // An empty element counts as found here, so a blank field is not created a second time.
        if (MSXmlActionNew(doc.childNodes(), childPath(child), value, kXmlRead)) {
            read.*child.field = value;
        } else {
            XmlNode created = info.appendElement(QString::fromLatin1(child.name));
            if (child.field == &ProfileFields::userName) created.setText(userName);
        }
    }
    if (fields) *fields = read;
    return true;
}

bool WriteProfile(XmlDocument& doc, const ProfileFields& fields) {
    bool all = doc.hasRoot();
    for (const InfoChild& child : kInfoChildren) {
        QString value = fields.*child.field;
        // The &= still makes the call after a failure: one field that cannot be written turns the
        // result false, and the others are written all the same.
        all &= MSXmlActionNew(doc.childNodes(), childPath(child), value, kXmlWriteTrimmed);
    }
    return all;
}

bool CheckEmailFormat(const QString& address) {
    int at = 0, dots = 0;
    for (QChar c : address) {
        const ushort u = c.unicode();
        if (u == '@')
            ++at;
        else if (u == '.')
            ++dots;
        else if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '+' ||
                   u == '-' || u == '_'))
            return false;
    }
    // No "@" at all is accepted: "user.name" has at 0, dots 1 and first -1 and passes, while "a@b"
    // fails for want of a dot.
    if (at >= 2 || dots < 1) return false;
    const int first = address.indexOf(QLatin1Char('@'));
    if (first == 0 || (first >= 0 && first == address.size() - 1)) return false;
    return !address.startsWith(QLatin1Char('.'));
}

int FilterLetter(int keyCode) {
    return keyCode >= 128 ? 0 : keyCode;
}

QString DefaultExportName() {
    // A gPack10 of 6 gives RavelinPack1.apc, and 8 gives RavelinPack3.apc.
    if (editionTraits().packSeries) return QStringLiteral("RavelinPack%1.apc").arg(edition().gPack10 - 5);
    return {};
}

}  // namespace tamsel
