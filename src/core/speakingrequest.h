#pragma once
// One sentence handed to the window that listens for it (the say-the-sentence
// window) or draws its pronunciation: what the learner says, the model to
// hear, and the sound whose name the learner's recording takes. The window
// that asks fills it; nothing of it outlives the window it was handed to.
#include <QString>

#include <cstdint>

namespace tamsel {

struct SpeakingRequest {
    QString sentenceText;       // the sentence; alternatives separated by "/"
    QString pronounceSentence;  // the Persian text, shown instead in the Persian edition's graph
    QString currentSoundFile;   // the dialogue's sound name ("J5U01A06.wav"); names the recording
    QString sentenceSoundFile;  // the model sound (native path)
    int32_t sentenceFrom = 0;   // the sentence's span in ms; both 0: the whole file
    int32_t sentenceTo = 0;
    // Every sentence of the line's dialogue, "/"-separated: the hard
    // recognition level listens for them all.
    QString recognitionCommands;
};

}  // namespace tamsel
