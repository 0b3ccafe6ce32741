#pragma once
// The irregular steps of the edition start procedures, as a table keyed by
// edition: everything regular lives in the edition table (core/editiontable.h).
#include <cstdint>

namespace tamsel::editionstart {

struct StartHooks {
    int16_t editionId;
    const char* procedureName;
    // Looks for its disc once before the CD-mode test, so a present disc
    // becomes the content root in hard-disk and author mode too (edition 6).
    bool searchBeforeModeTest = false;
    // Takes no author-mode root (edition 4).
    bool noAuthorModeStep = false;
    // Shows the splash window and waits before the launcher (edition 22).
    bool splashBeforeLauncher = false;
    // Passes the trace texts ":20001" to ":20004" (edition 10).
    bool traces = false;
    // Edition 2's own "DEH_F1.fon" test after the three fonts.
    void (*fontHook)() = nullptr;
};

// Null for an edition without a procedure.
const StartHooks* startHooks(int16_t editionId);

// Font size of the insert-CD prompt of the running edition's label loop (0: default).
int16_t labelLoopFontSize();
// The disc whose hard-disk folder an edition reads (edition 1 chooses by its pack); 0: none.
int hardPathDiscFor(int16_t editionId, int rowDisc);

}  // namespace tamsel::editionstart
