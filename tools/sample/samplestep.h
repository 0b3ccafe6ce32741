#pragma once
// The sample course builder runs registered steps in their order; each step
// writes one part of an edition-21 installation with the program's own
// writers. Layout under the output folder:
//   program/   the program folder (Res\dll, Res\UNI, Res\default, ...)
//   cd1/, cd2/ hard-disk copies of the two course CDs (123.tzh\...)
//   registry/  the registry hives the sample run reads (never the user's own)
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
};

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
