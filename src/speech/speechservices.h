#pragma once
// What the speaking windows need from outside their own folder, handed in at
// construction: where recognizers come from, how a model line is played (the
// page window's model-line device, on either playback back-end), and the
// windows of other subsystems they may open. Nothing here is process-wide;
// the executable wires the real ones, tests hand in fakes.
#include <QString>

#include <functional>
#include <memory>

#include "core/speakingrequest.h"

class QWidget;

namespace tamsel {

class CourseOptions;

class Recognizer;

// Makes one recognizer for one listening window. The real source loads the
// installed acoustic model and opens the default input; when there is no
// model it says so once (naming the package) and returns null.
class RecognizerSource {
public:
    virtual ~RecognizerSource() = default;
    virtual std::unique_ptr<Recognizer> create() = 0;
};

// The model sentences and the dialogue's turns.
class SpeechPlayback {
public:
    virtual ~SpeechPlayback() = default;
    // Plays a span of a sound file (both 0: the whole file); with wait the
    // call returns when it has ended, window events going on meanwhile.
    virtual void PlayaFile(const QString& nativePath, int fromMs, int toMs, bool wait) = 0;
    // The dialogue's sound by its wave name as the script lines store it
    // ("J5U01A06.wav"), ready to play; "" when the course lacks it.
    virtual QString dialogueSound(const QString& waveName) = 0;
};

struct SpeechServices {
    RecognizerSource* recognizers = nullptr;  // null: nothing is recognised
    SpeechPlayback* playback = nullptr;       // null: nothing is played
    // The pronunciation graph window over the say-the-sentence window, modal;
    // empty: the Graph button is disabled.
    std::function<void(QWidget* owner, const SpeakingRequest& sentence)> showGraph;
    // The learner's options (the recognition level, the partners' lines
    // aloud); every maker of the services sets it.
    const CourseOptions* options = nullptr;
};

}  // namespace tamsel
