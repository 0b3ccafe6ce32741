#pragma once
// The speech engine as the decoder tests use it: loaded, its chatter off.
#include <QString>

#include "media/pocketsphinxlibrary.h"

namespace tamsel {

inline bool quietEngine(QString* error) {
    if (!pocketSphinx(error)) return false;
    pocketSphinx()->errSetLogfp(nullptr);
    return true;
}

}  // namespace tamsel
