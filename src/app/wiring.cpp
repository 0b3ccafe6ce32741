#include "app/wiring.h"

// Each subsystem installs its windows here, one line each.

namespace tamsel {

void wireWindows() {
}

}  // namespace tamsel
