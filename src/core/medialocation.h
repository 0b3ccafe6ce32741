#pragma once
// Finding the course content: a book's content code maps to the volume label
// (and CD number) of the disc that carries it; a CD drive whose label matches
// becomes gContentRoot, and the learner is asked to insert the disc until it
// is there. In hard-disk mode ("RunFromHard") the root is the "HardPath1" or
// "HardPath2" program property by the CD number.
// Drives are the mounted volumes of the Volumes layer; a drive root is a
// mount point ending with "/". An empty label matches no drive.
#include <QString>
#include <cstdint>

namespace tamsel {

// Results of LocateCourseMedia.
inline constexpr int16_t kMediaPresent = 0;        // found without asking, or not in CD mode
inline constexpr int16_t kMediaFoundAfterAsk = 1;  // found after the learner pressed OK
inline constexpr int16_t kMediaCancelled = 2;      // Cancel with button set -3355 (or -3356 after the exit)

// The label of the disc that carries a content code (compared upper-cased);
// with display set, the longer display name where the label has one. A code
// no row names gives "" and leaves *cdNumber as it was.
QString GetMediaLabel(const QString& contentCode, int16_t* cdNumber = nullptr, bool display = false);
// The pack series of edition 10: "RavelinPack1".."RavelinPack4" for D0..D3 with
// packs 6..9 and a first unit of "01", "05", "09" or "13"; otherwise "".
QString GetRavelinPackLabel(const QString& contentCode, int16_t* cdNumber = nullptr, bool ignored = false);

// A CD drive whose volume label begins with the text (ignoring case); the
// first match in the volume list wins and its root goes to *driveRoot (left
// unchanged when nothing matches). Drives "a:" and "b:" are skipped.
bool FindCdDriveByLabel(const QString& labelPrefix, QString* driveRoot);
// The same with the whole label equal.
bool FindCdDriveByExactLabel(const QString& label, QString* driveRoot);

// The media check of the book buttons and the page window; buttonSet is the
// message-box set of the insert prompt: 1 (OK only: asks until the disc is
// there), -3355 (Cancel returns kMediaCancelled) or -3356 (Cancel ends the
// program through ExitProgram).
int16_t LocateCourseMedia(int16_t buttonSet);
// The same matching whole labels and without the pack-series step.
int16_t LocateCourseMediaExact(int16_t buttonSet);

// The prompt text: string 149, a blank and the disc name.
QString InsertCdPromptText(const QString& discName);

}  // namespace tamsel
