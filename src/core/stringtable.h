#pragma once
// The program's string table: numbered English captions and messages (101 to
// 154) compiled into the program. Numbers without a text give the empty text.
#include <QString>

namespace tamsel {

QString LoadResString(int number);

}  // namespace tamsel
