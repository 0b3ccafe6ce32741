#pragma once
// The five joins of the packing tool without any window: a folder's files,
// narrowed by a file-list pattern ("*.wav;*.jpg;zzz*.*"), packed into joined
// archives (format in core/joinedformat.h) by the core writer. The packing
// window, `tamsel-dev pack` and the sample course builder all pack through it,
// so one seed gives the same bytes everywhere.
//
//   Media        "Joined.DLX" + "Index.IDX", 20-byte records, names without
//                their last four characters, media cut range
//   MediaLarge   the same with 72-byte records (sentence sounds)
//   Ravelin      "Joined1.DLX".."Joined4.DLX" + "Index1.IDX".."Index4.IDX",
//                each pass taking the files of its block of units
//   ObjectFiles  "Joined.COD" + "index.COX", names with their extension,
//                object-file cut range, ".tit" lines scrambled, empty files left out
//   Grammar      "Grammar.cod" + "Grammar.cox" from "*.htm" of the subfolders D0..D3
//
// Every archive's index is sorted by the readers' key, whatever the listing
// order. Files too short for the cut range, duplicate keys (same cut name),
// keys sorting after the closing "zzz" member and pictures that do not
// decode go into the result's error list; short files are left out, the
// others are packed. A failed read or write, data over 2 GB or a cancel
// stops the join and leaves no new output (the old files stay as they were).
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace tamsel {

enum class JoinKind { Media, MediaLarge, Ravelin, ObjectFiles, Grammar };

struct PackRequest {
    JoinKind kind = JoinKind::Media;
    QString folder;        // native folder whose files are listed
    QString pattern;       // file-list pattern; empty: every file
    QString outputFolder;  // native; empty: the listed folder
    // Native paths that replace the join's own output names (one-archive joins only).
    QString indexPath, dataPath;
    bool inverted = false;
    uint64_t seed = 0;           // 0: random cuts
    bool checkPictures = false;  // decode every ".jpg" first (errors listed, still packed)
    bool closingMember = false;  // append "zzzz" when no listed name begins with "zzz"
};

struct PackResult {
    bool ok = false;
    QString error;          // why the join stopped
    QStringList errorList;  // ListError: files and keys worth a look
    int packed = 0;         // members written over all archives
    QStringList outputs;    // native paths of the files written
};

class Packer {
public:
    // Called after each packed member: its position (from 0), the number of
    // members of the archive and the archive's number (1..4 for Ravelin, else
    // 0). False cancels.
    using Progress = std::function<bool(int index, int total, int archive)>;

    static PackResult run(const PackRequest& request, const Progress& progress = {});

    // The names a file list shows for a folder and pattern: files only,
    // matched without regard to case, sorted by upper-cased name.
    static QStringList listFiles(const QString& nativeFolder, const QString& pattern);
    // The Ravelin archives (1..4) that take a file name, in order; empty when
    // none does. A quarter's start-unit names ("UBB", "UCC", "UDD") count 0
    // as a unit number, so archive 1 holds them beside their own quarter's:
    // each quarter's book reads its own archive, so the copy is never missed.
    static QList<int> ravelinArchives(const QString& fileName);
    // The archive names of a join in the output folder (index, data) per archive.
    static QList<QPair<QString, QString>> outputNames(JoinKind kind);
    // The shortest file each join can cut.
    static int64_t minimumLength(JoinKind kind);
    // " 3 from  25" and " 3form  24": the window caption while a join runs.
    static QString progressCaption(JoinKind kind, int index, int total);
};

}  // namespace tamsel
