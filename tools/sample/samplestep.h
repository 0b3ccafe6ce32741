#pragma once
// The sample course builder runs registered steps in their order; each step
// writes one part of an edition-21 installation with the program's own
// writers. Layout under the output folder:
//   program/   the program folder (Res\dll, Res\UNI, Res\default, ...)
//   cd1/, cd2/ hard-disk copies of the two course CDs (123.tzh\...)
//   registry/  the registry hives the sample run reads (never the user's own)
#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QString>

#include <functional>
#include <vector>

namespace tamsel::sample {

struct SampleContext {
    QString outFolder;
    QString programFolder;  // native, ends with "/"
    QString cd1Folder;      // native, ends with "/"
    QString cd2Folder;      // native, ends with "/"
    QString registryFolder;
    bool quick = false;     // tests: skip slow media (speech, movies)

    // Collected by the steps, written by late steps:
    // pictures of the edition's picture library (program\Res\dll\Halbrek3.dll), by name
    QMap<QString, QImage> libraryPictures;
    // pictures of the help picture library "Help.dll", by name
    QMap<QString, QImage> helpPictures;
    // joined archives: key is the index file's native path; the archive step
    // writes each with its data file
    struct Archive {
        QString indexPath;  // native
        QString dataPath;   // native
        bool inverted = false;
        bool longNames = false;
        QMap<QString, QByteArray> members;
    };
    QMap<QString, Archive> archives;
};

// Step order bands: 100 folders and properties, 200-700 content of each
// subsystem, 800 archives, 900 picture libraries.

struct SampleStep {
    int order;  // steps run in ascending order
    const char* name;
    std::function<bool(SampleContext&)> run;
};

std::vector<SampleStep>& sampleSteps();

struct SampleStepRegistrar {
    explicit SampleStepRegistrar(SampleStep s) { sampleSteps().push_back(std::move(s)); }
};

// Writes bytes to a file, creating its folders; logs and returns false on failure.
bool writeSampleFile(const QString& nativePath, const QByteArray& data);

}  // namespace tamsel::sample

#define TAMSEL_SAMPLE_STEP(ident, order, name, fn) \
    static const ::tamsel::sample::SampleStepRegistrar ident##_registrar{{order, name, fn}};
