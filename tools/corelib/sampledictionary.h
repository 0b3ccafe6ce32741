#pragma once
// The sample course's dictionary: 26 headwords (the homograph pair "bow"),
// their entry pages with sound links and links between entries, a sound for
// every word (espeak-ng, or tones when quick) and Persian meanings. Used by
// the sample builder and by the dictionary's tests.
#include "dictionarywriter.h"

namespace tamsel::sample {

DictionaryContent sampleDictionaryContent(bool quick);

}  // namespace tamsel::sample
