#pragma once
// The outside components the course needs in a usable form: the speech
// recognizer (an installed acoustic model with its dictionary) and the media
// back-end (the GStreamer plugins of platform/mediacomponents.h), and the
// dotted-version comparison used to judge versions. Installers are never
// started: a check that finds something missing tells the learner what to
// install and the program goes on (without speech practice, or without the
// formats that cannot be decoded).
#include <QString>
#include <QStringList>
#include <cstdint>

namespace tamsel {

// 1 when a is the higher version, -1 when lower, 0 when equal. Versions are
// numeric parts separated by "."; a part is read from its leading digits (no
// digits: 0) and a version that runs out of parts counts 0 for the rest, so
// "9" equals "9.0.0.0". Parts of any size compare by their value.
int16_t FileVersionCompare(const QString& a, const QString& b);

// The model folder the check looks in (empty: the recognizer's own).
// True when an acoustic model is installed; otherwise shows
// SpeechEngineMissingText() in the skinned message box and returns false.
bool CheckSpeechEngine(const QString& modelRoot = {});
QString SpeechEngineMissingText();

// Tells the learner the media back-end cannot play everything and what to
// install; the caller goes on (a movie is shown either way).
void OfferMediaPlayerUpgrade(const QString& installedVersion, const QStringList& missing);
// Checks the media back-end's plugins (empty: the system's folders) and makes
// the offer when any is missing; true when nothing is missing.
bool CheckMediaPlayer(const QStringList& pluginFolders = {});

}  // namespace tamsel
