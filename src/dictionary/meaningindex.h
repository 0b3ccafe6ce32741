#pragma once
// The short English-to-Persian meaning dictionary in the program's "Res\Far\"
// folder. Layouts, no headers, nothing writes them at run time:
//   "DataIdx.Far"  MeaningIndexEntry records of 36 bytes: Word (32 ANSI
//                  characters, blank-padded), Offset (32-bit signed, 1-based
//                  position in "DataDic.Far" where the meaning begins); sorted
//                  by trimmed, upper-cased Word in code order; a closing last
//                  record ends the meaning before it and is never found
//   "DataDic.Far"  the meanings back to back, in the glyph codes of the
//                  legacy Persian family "Tarkib" (one character per byte)
//   "WaveIdx.far"  WaveIndexEntry records of 8 ANSI characters: record r
//                  names the sound of record r of "DataIdx.Far"
// A search reads one record per probe (a positioned read); nothing is held
// between calls.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace tamsel {

class ReadOnlyFile;

inline constexpr char kMeaningIndexFile[] = "DataIdx.Far";
inline constexpr char kMeaningDataFile[] = "DataDic.Far";
inline constexpr char kWaveIndexFile[] = "WaveIdx.far";
inline constexpr int kMeaningRecordSize = 36;
inline constexpr int kMeaningWordSize = 32;
inline constexpr int kWaveRecordSize = 8;
inline constexpr int kMeaningMaxBytes = 32767;

struct MeaningIndexEntry {
    QString Word;  // trimmed
    int32_t Offset = 0;
};

// Record number (1..count-1) of the lowest record whose Word equals the
// word trimmed and upper-cased, or -1 (also for a blank word or a missing file).
int32_t SearchMeaningIndex(const QString& word, const QString& nativeIndexPath);
int32_t SearchMeaningIndex(const QString& word, const ReadOnlyFile& index);
// Record r of "DataIdx.Far"; false when it cannot be read.
bool ReadMeaningIndexEntry(const QString& nativeIndexPath, int32_t r, MeaningIndexEntry* out);
// The meaning bytes of record r: up to the next record's Offset (the data
// file's length for the last record); empty when unreadable or too long.
QByteArray ReadMeaningBytes(const QString& nativeIndexPath, const QString& nativeDataPath, int32_t r);
QByteArray ReadMeaningBytes(const ReadOnlyFile& index, const ReadOnlyFile& data, int32_t r);
// One character per byte.
QString BytesToText(const QByteArray& bytes);
// The WaveName of record r of "WaveIdx.far", as stored; empty on failure.
QString ReadWaveIndexEntry(const QString& nativeWavePath, int32_t r);

}  // namespace tamsel
