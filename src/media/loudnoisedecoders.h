#pragma once
// The decoders an utterance in loud noise is heard by once the suppressor
// (noisesuppressor.h) took the room's noise out of it: the recognizer's own
// set-up (recognizerdecoders.h) without the engine's own noise removal, which
// otherwise takes a second pass at what the suppressor left. The engine fixes
// that removal when a decoder is made, and the recognizer's decoders hear
// clean speech too, so this is a second set: begun in the background while
// the first utterance in loud noise is still going on (or made at its end)
// and kept for the next.
//
// Measured on the sentence benchmark with white noise 10 dB below the speech:
// the grammar's and the loop's decoders without it gave the alsa-utils
// person's "Rear center" and "Rear left" back at the strict level (heard as
// other names before) and changed no other verdict; the word check's decoder
// without it let more one-word changes through ("left" said no longer told
// from "right" by its faint "-ft"), so the check keeps it.
#include <QStringList>

#include <future>

#include "media/recognizerdecoders.h"

namespace tamsel {

// Which decoders hear a cleaned utterance in loud noise without the engine's noise removal.
enum class EngineNoiseRemovalOff {
    None,            // every decoder removes noise, as for clean speech
    GrammarAndLoop,  // the grammar's and the phone loop's
    WordCheck,       // the word check's only
    AllDecoders,     // the grammar's, the phone loop's and the word check's
};

class LoudNoiseDecoders {
public:
    ~LoudNoiseDecoders();

    // Begins making the set for `scope` on a thread of its own, unless it is
    // made or being made (nothing for None).
    void prepare(const AcousticModel& model, bool scoreEverySenone, EngineNoiseRemovalOff scope);
    // The set for `scope`, made now unless prepared; false when it cannot be
    // made (logged once: the recognizer's own decoders hear the utterance).
    bool make(const AcousticModel& model, bool scoreEverySenone, EngineNoiseRemovalOff scope);

    // The decoder for the word check, the loop and the grammar (null: none
    // made, or the scope leaves that decoder to the recognizer's own).
    SphinxDecoder* check() const;
    SphinxDecoder* loop() const;
    // The grammar's decoder, its kCommandSearch loaded with `phrases` (the
    // recognizer's grammar, numbered `generation`) when it held others.
    SphinxDecoder* grammar(const QStringList& phrases, int generation);

private:
    // Takes the set made in the background, if one is being made.
    void settle();

    RecognizerDecoders m_decoders;
    EngineNoiseRemovalOff m_scope = EngineNoiseRemovalOff::None;  // of m_decoders
    bool m_made = false;
    bool m_failed = false;
    QString m_error;
    std::future<bool> m_making;  // into m_decoders, for m_scope
    int m_generation = -1;       // of the phrases the grammar's decoder holds
};

}  // namespace tamsel
