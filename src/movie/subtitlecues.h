#pragma once
// The subtitle cues of one movie and their file. A cue file is Windows-1256
// text, one record a CR LF line, fields separated by "/":
//   <start ms>/<end ms>/<English>/<Persian>
// A line holding "MovieTitle" (any case) and ":" names the movie (the text
// after the first ":" without its "/"); a line without "/" is a cue from 0 to
// 0 (never shown, but counted when stepping). Learners read packed copies:
// the member of "Joined.COD" named after the movie, each line scrambled
// (UnscrambleText); authors read and write the plain file of the program's
// "Res\UNI" folder. Outside author mode a cue line starting below 1 ms is
// dropped.
//
// Invariant: a cue list always holds element 0, which is no cue; the cues
// are elements 1 to the last, in file order.
#include <QByteArray>
#include <QString>
#include <QVector>
#include <cstdint>

namespace tamsel {

struct SubtitleCue {
    int32_t Start = 0;  // ms from the movie's start
    int32_t End = 0;
    QString Farsi;
    QString English;
};

// Element 0 is a placeholder; see the invariant above.
using SubtitleCueList = QVector<SubtitleCue>;

struct CueFileContent {
    SubtitleCueList cues{SubtitleCue{}};
    QString title;  // empty when the file has no title line
    bool hasTitle = false;
};

// The numeric value of a field: blanks ignored, read up to the first
// character that cannot continue a number (nothing: 0), then rounded to the
// nearest whole number, halves to the even one.
int32_t CueNumber(const QString& field);
// A whole-number conversion of an edited time: false (and *out untouched)
// when the text is not a number.
bool CueWholeNumber(const QString& text, int32_t* out);

// Reads decoded lines (already unscrambled) into a cue list.
CueFileContent ParseCueLines(const QStringList& lines, bool authorMode);
// Splits Windows-1256 file bytes into lines (CR LF, LF or CR), unscrambling
// each when the bytes come from the packed archive; control characters (but
// tab) are not text and are left out. Plain bytes give the lines their packed
// copy gives: a last line with no end and no text is no line.
QStringList CueFileLines(const QByteArray& bytes, bool scrambled);
// The author's written form: every element from 1, " 1500/ 3200/Eng/Per" CR LF.
QByteArray WriteCueLines(const SubtitleCueList& cues);

// The first cue i (from 1) whose window holds the position strictly:
// Start + delay < position < End + delay. 0 when none does.
int FindCueAt(const SubtitleCueList& cues, double positionMs, double delayMs = 0);

// Where a window's cues come from: the movie (as resolved), the object's
// subtitle name, and the edition values that pick the file.
struct CueSource {
    QString moviePath;     // gMoviePath
    QString subtitleFile;  // gSubtitleFile (the movie object's Picmask)
    bool authorMode = false;
    int16_t editionId = 0;
    QString unitCode;  // the unit the learner is in ("U01")
};

// The member name a learner reads for the edition, or empty (no cues).
QString LearnerCueMemberName(const CueSource& source);
// The plain file an author reads (native path, found without regard to
// case), or empty when neither the movie's file nor subtitleFile exists.
QString AuthorCueFilePath(const CueSource& source);
// The author's save target (native): the unit's "<code><unit>.TiT" when it
// exists, else subtitleFile resolved; empty when neither can be named.
QString AuthorCueSavePath(const CueSource& source);

// Reads the cues of a movie; false when no file or member was found (the
// content then holds element 0 alone).
bool ReadCueFile(const CueSource& source, CueFileContent* out);

enum class CueSaveResult { Saved, ReadOnly, NoTarget, Failed };
// Writes the list through a temporary file and a rename; a read-only target
// is left as it is.
CueSaveResult SaveCueFile(const QString& nativePath, const SubtitleCueList& cues, QString* error = nullptr);

}  // namespace tamsel
