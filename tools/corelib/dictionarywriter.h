#pragma once
// Writes a complete dictionary (word indexes, entry-page and word-sound
// archives, meaning files, start page and pictures) from a description, for
// the sample course, tests and benchmarks. Layout of what it writes (content
// = the CD copy holding "123.tzh", program = the program folder):
//   content 123.tzh/DATA/Index/v/  ahd4.ind, AHD4b.ind, ahd4ref.ind (entries
//                                  sorted by upper-cased headword, homographs
//                                  in the order given), ahd4c.ind, ahd4cwav.ind
//   content 123.tzh/htm/all/       index.idx + joined.dlx: one member per page
//                                  name: a head, then each entry up to "<!--end-->"
//   content 123.tzh/D/             index.idx + joined.dlx: word sounds
//   content 123.tzh/htm/a.htm      the start page
//   program Res/Far/               DataIdx.Far, DataDic.Far (meanings shaped
//                                  for "Tarkib"), WaveIdx.far
//   program Gif/, program jpg/     pictures the entry pages show
// Both archives are complemented and end with a closing member.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace tamsel::sample {

struct DictionaryEntry {
    QString headword;  // as the list shows it
    QString page;      // 4 characters
    QString anchor;    // up to 8 characters
    QString body;      // HTML after the anchor's tag, up to the entry's end
};

struct DictionarySound {
    QString word;  // upper-cased into ahd4c.ind
    QString key;   // member name, up to 8 characters
    QByteArray wave;
};

struct SampleMeaning {
    QString word;
    QString persian;   // Unicode Persian, shaped for "Tarkib" when written
    QString waveName;  // member of the word-sound archive, up to 8 characters
};

struct DictionaryContent {
    QList<DictionaryEntry> entries;
    QList<DictionarySound> sounds;
    QMap<QString, QByteArray> soundLinks;  // further word-sound members by name
    QList<SampleMeaning> meanings;
    QByteArray pageHead;                 // each page's head, without the closing "<!--end-->"
    QByteArray startPage;                // "a.htm"
    QMap<QString, QByteArray> pictures;  // "Gif/aacuma.gif", "jpg/pron.jpg", ...
    bool invertSounds = true;
};

// The ".ind" bytes of a list of entries (in the order given).
QByteArray wordIndexBytes(const QStringList& entries);
// Blank-padded fixed records.
QByteArray fixedRecordBytes(const QStringList& records, int size);
// Meaning index and data bytes, sorted by upper-cased word, with a closing record.
struct MeaningFiles {
    QByteArray index, data, waves;
};
MeaningFiles meaningFileBytes(QList<SampleMeaning> meanings);

// Writes everything; false with a message on the first failure.
bool writeDictionary(const DictionaryContent& content, const QString& contentFolder,
                     const QString& programFolder, QString* error = nullptr);

}  // namespace tamsel::sample
