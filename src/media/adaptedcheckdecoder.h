#pragma once
// The word check's decoder on a model that expects an utterance's noise
// (noiseadaptedmodel.h): the model's means adapted to the noise measured in
// the utterance, written to the process's private temporary folder, and a
// decoder set up as the word check's on them. The model's own means are read
// once; each utterance gets a decoder of its own.
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

#include "media/noiseadaptedmodel.h"
#include "media/pocketsphinxdecoder.h"

namespace tamsel {

// How the adapted check hears an utterance.
struct AdaptedCheckSetup {
    NoiseFrames noiseFrames = NoiseFrames::LeadIn;  // where the noise is measured
    bool removeNoise = false;                       // the engine's own noise removal on top
    bool variances = false;     // the variances adapted too
    bool unadapted = false;     // the model's own means (a measure of what the adaptation does)
    bool cleanCosts = false;    // the check's costs for clean speech: the model hears the noise as part of it
    bool combinedMean = false;  // the noisy mean taken as the clean mean and the noise combined
    bool hearsCleaned = false;  // hears the suppressed utterance, the model adapted to what noise it left
    bool operator==(const AdaptedCheckSetup&) const = default;
};

class AdaptedCheckDecoders {
public:
    // A decoder for an utterance (its first leadInFrames before the speech);
    // null when the noise cannot be measured or the model not written or
    // loaded (the reason in *error).
    std::unique_ptr<SphinxDecoder> make(const AcousticModel& model, bool scoreEverySenone,
                                        const std::vector<int16_t>& samples, int leadInFrames,
                                        const AdaptedCheckSetup& setup, QString* error);

private:
    QString m_modelFolder;  // of m_means
    std::optional<GaussianMeans> m_means;
    std::optional<GaussianMeans> m_variances;  // the same format
    std::optional<NoiseAdaptedModel> m_adapter;
};

}  // namespace tamsel
