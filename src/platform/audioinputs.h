#pragma once
// Where the learner's choice of input is read (the media module's
// recordingInput() opens it): a device id, empty for the desktop's default.
// The program points it at its own options; unset, the desktop's default is
// used. Kept here, beside the windows that set it, so the module reads the
// program's one choice.
#include <QByteArray>

#include <functional>

namespace tamsel {

void setAudioInputChoice(std::function<QByteArray()> choice);
QByteArray chosenAudioInput();

}  // namespace tamsel
