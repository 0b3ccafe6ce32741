#pragma once
// Skin services shared by every skinned window: the edition's picture
// library (owned by the application context while loaded), pictures taken
// from it by name, window sizing and centring, releasing a window's pictures
// when it unloads, the trace box, the program's own volume level, the time
// display format and the short busy wait.
//
// Skinned windows lay out their contents in pixels; a window's own size and
// place are pixels too (one twip-free unit on the 96-DPI display start-up
// requires). A name missing from a library gives a null QImage and no message.
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

class QWidget;

namespace tamsel {

class PictureLibrary;

// --- Picture libraries -------------------------------------------------------

// Loads the library at a Windows-style or native path into
// the application context, replacing (and freeing) a loaded one. False when
// the file is missing or unreadable; the previous library is freed either way.
bool LoadPictureLibrary(const QString& path);
// Frees the loaded library (none loaded: nothing happens).
void FreePictureLibrary();
// The loaded library, or null.
PictureLibrary* ResourceLibrary();
// Opens another library (such as "Help.dll") that the caller owns; null when
// the file is missing or unreadable.
std::unique_ptr<PictureLibrary> OpenPictureLibrary(const QString& path);

// The named bitmap of the loaded edition library; null picture when missing.
QImage LoadResourcePicture(const QString& name);
// The named bitmap of a given library; null picture when the library is null
// or lacks the name.
QImage LoadResourcePicture(const PictureLibrary* library, const QString& name);
// The program's own numbered bitmaps compiled into it (101 to 104: the fast
// rewind and fast forward faces of two skins; 111: the word-sound mark).
QImage LoadProgramBitmap(int id);

// --- Window layout -------------------------------------------------------------

// Implemented by skinned windows and controls whose pictures a window drops
// when it unloads.
class SkinPictureHolder {
public:
    virtual ~SkinPictureHolder() = default;
    // Drops every picture the object holds.
    virtual void releaseSkinPictures() = 0;
    // True for an element of a control array added at run time (unloaded
    // with its window; element 0 stays).
    virtual bool isRuntimeCopy() const { return false; }
};

// The window takes the size of its background picture (a SkinnedForm's
// picture, or the given one) and is centred on the screen; a window without a
// picture is only centred, keeping its size.
void FitFormToPicture(QWidget* form);
void FitFormToPicture(QWidget* form, const QImage& picture);
void CenterForm(QWidget* form);
// Fills the screen with the window: every child is moved by half the
// difference between the screen and the background's picture, the background
// is centred and the window's own background becomes black.
void CenterSkinOnScreen(QWidget* form, QWidget* pictureBackground, const QImage& background);
// Hides the window and drops its pictures and those of its skinned children;
// run-time copies of controls are deleted (later). Never fails.
void ReleaseFormPictures(QWidget* form);
// Windows print no caption: does nothing.
inline void PrintFormCaption(QWidget*, const QString&) {}

// --- Trace ----------------------------------------------------------------------

// Shows the text in a plain box when both the debug and the trace switches
// are on (every edition has them off).
void DebugTrace(const QString& text);

// --- Volume -----------------------------------------------------------------------

// The program's own wave volume (never the system mixer), as a level 0 to
// 32,767 that maps onto a 32-bit device value (left channel low word, right
// channel high word). Audio back-ends read WaveVolumeFactor().
int GetWaveVolume();
void SetWaveVolume(int level);
uint32_t WaveVolumeDeviceValue();
// Right channel as 0.0 to 1.0.
double WaveVolumeFactor();

// --- Time ---------------------------------------------------------------------------

// "hh:mm:ss:cc" (hours, minutes, seconds, hundredths; two digits each).
QString FormatMilliseconds(int32_t milliseconds);
// Blocks the calling thread for the given seconds (monotonic clock, no
// event processing).
void WaitSeconds(float seconds);

}  // namespace tamsel
