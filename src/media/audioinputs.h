#pragma once
// Which input device the program records from. Every window that listens or
// records (the recognizers, the voice recorder, the microphone level) opens
// recordingInput(): the input the learner chose in the program's microphone
// set-up while it is connected, otherwise the desktop's default input.
//
// Qt lists the sound server's inputs but does not say which one the desktop
// made its default: every input reads as not default, and Qt's "default" is
// then simply the first one listed (a monitor of an output, or whatever input
// came first), so a learner's microphone went unheard. The default is asked
// of the sound server itself (PulseAudio's default source).
#include <QAudioDevice>
#include <QByteArray>
#include <QList>

#include "platform/audioinputs.h"

class QAudioSource;
class QObject;

namespace tamsel {

// The sound server's default input, by its device id (the source's name);
// empty when there is no server or it names none.
QByteArray desktopDefaultInputId();

// The desktop's default input among Qt's inputs: the one whose id the sound
// server names, else Qt's own default; null when there is no input at all.
QAudioDevice desktopDefaultInput();

// The input to record from: the chosen one while it is listed, else the
// desktop's default.
QAudioDevice recordingInput();

// Stops an input now (no more samples, its stream closed) and deletes it a
// moment later from the event loop, never where it stops. Qt's PulseAudio
// input runs the thread's pending events from its destructor: deleted in its
// owner's destructor, it ran whatever was due meanwhile, the deletion of the
// owner's own owner among them (a say window deleted at its verdict deleted
// its recognizer a second time, and the heap was corrupted). Those still
// waiting at the application's end go with it.
// Every input is made without a parent: Qt makes the input's own platform
// object a child of the parent given, and the parent's destructor would
// delete that object (and run the events) itself.
void retireAudioSource(QAudioSource* source);

// Deletes a stopped audio object (an input, or an output) afterMs from now,
// on this thread from the event loop; one still waiting at the
// application's end goes with it. Without an application, at once.
void deleteFromEventLoop(QObject* object, int afterMs);

}  // namespace tamsel
