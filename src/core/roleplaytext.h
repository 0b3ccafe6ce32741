#pragma once
// The text of a Role Play object: "<wave>:<Name1>,<Name2>,". The wave is the
// part before the first ":" of the trimmed text (the whole trimmed text when
// there is none), as the dialogue's script lines carry it; after the colon
// each name is closed by a comma (text after the last comma is no name, and
// a names part that begins with a comma gives none). Name k is speaker k's.
// The page window and the role-play windows read the text only through this.
#include <QString>
#include <QStringList>

namespace tamsel {

struct RolePlayObjectText {
    QString wave;
    QStringList names;
    bool hasColon = false;
    // text: the stored field (NULs and blank padding are ignored).
    static RolePlayObjectText parse(const QString& text);
};

}  // namespace tamsel
