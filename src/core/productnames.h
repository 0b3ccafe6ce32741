#pragma once
// The name each edition's product goes by on its windows (message boxes, the
// dictionary, the users window): one name per edition, so no window of an
// edition names another product or the player itself.
#include <QString>

namespace tamsel {

// "Fenwhistle English" for edition 21; empty for an edition the series lacks.
QString editionProductName(int editionId);

}  // namespace tamsel
