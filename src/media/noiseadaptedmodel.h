#pragma once
// The acoustic model made to expect an utterance's steady noise, instead of
// the noise being taken out of the audio: each Gaussian's mean is combined
// with the noise in the log-mel domain (parallel model combination), so that
// a decoder on the adapted means hears the raw utterance as a model trained
// in that room would. The model's own front end is followed (mel filters,
// DCT, lifter, the batch mean taken out of the cepstra), the noise's mel
// spectrum measured the same way from the utterance's frames before speech.
//
// For each Gaussian of the static stream: the model's cepstrum, the
// utterance's clean speech mean put back (what batch normalisation took
// out), unliftered and turned back into a smoothed log-mel spectrum; the
// noise added in power; back to cepstra, liftered, and less the mean the
// decoder will take out of the noisy utterance. The delta and double-delta
// streams shrink channel by channel by S/(S+N), S being the mean spectrum of
// the Gaussians of the same codebook. Variances stay the model's.
//
// The means file is the engine's binary format ("s3", a text header, then
// the byte-order word, the dimensions, the values and their checksum):
// read and written here, the header copied as it came.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tamsel {

// The front end's shape, from the model's feat.params.
struct MelFrontEnd {
    double lowerHz = 133.33334;
    double upperHz = 6855.4976;
    int filters = 40;
    int lifter = 0;
    int cepstra = 13;
    // Reads -lowerf, -upperf, -nfilt, -lifter of a feat.params (the rest as above).
    static MelFrontEnd fromFeatParams(const QString& path);
};

// A model's Gaussian means as the engine's file holds them.
struct GaussianMeans {
    QByteArray header;  // the text before the byte-order word, "endhdr\n" included
    int codebooks = 0;
    int streams = 0;
    int densities = 0;
    std::vector<int> widths;    // each stream's vector length
    std::vector<float> values;  // codebook by codebook, stream by stream, density by density

    static std::optional<GaussianMeans> read(const QString& path, QString* error = nullptr);
    bool write(const QString& path, QString* error = nullptr) const;
};

// What the adaptation needs of an utterance, each a smoothed log-mel
// spectrum (the front end's cepstra turned back into mel channels).
struct NoiseSpectra {
    std::vector<double> noise;      // the noise, log of its mean power per channel
    std::vector<double> cleanMean;  // the speech's mean log spectrum, the noise taken out
    std::vector<double> noisyMean;  // the whole utterance's mean log spectrum, as batch normalisation takes it
    std::vector<double> noiseVariance;  // of the noise's log power per channel, frame to frame
    bool empty() const { return noise.empty(); }
};

// Where the noise is measured.
enum class NoiseFrames {
    LeadIn,    // the utterance's first frames, before speech starts
    Quietest,  // its quietest tenth of frames
};

class NoiseAdaptedModel {
public:
    explicit NoiseAdaptedModel(const MelFrontEnd& frontEnd);

    // Each frame's mel power spectrum (16 kHz samples, 10 ms frames).
    std::vector<std::vector<double>> melPowers(const int16_t* samples, size_t count) const;
    // The spectra of an utterance whose first leadInFrames frames are noise
    // (for NoiseFrames::LeadIn); empty when too short to tell.
    NoiseSpectra measure(const int16_t* samples, size_t count, int leadInFrames, NoiseFrames where) const;
    // The means adapted to `spectra`; no noise (its power zero) gives the means back.
    GaussianMeans adapt(const GaussianMeans& clean, const NoiseSpectra& spectra) const;
    // The variances (a file of the same format) adapted alike: each cepstral
    // dimension's variance shrinks with the channels' share of speech, and the
    // noise's own variance fills in where the noise holds the channel.
    GaussianMeans adaptVariances(const GaussianMeans& means, const GaussianMeans& variances,
                                 const NoiseSpectra& spectra) const;

    // The log-mel spectrum of 13 cepstra (liftered when `liftered`) and back.
    std::vector<double> toMel(const float* cepstra, bool liftered) const;
    void toCepstra(const std::vector<double>& mel, float* cepstra, bool liftered) const;

private:
    std::vector<double> smoothed(const std::vector<double>& mel) const;
    // How much of each channel is speech, for a static mean (log e^s / (e^s + e^n)).
    std::vector<double> speechShare(const float* cepstra, const NoiseSpectra& spectra) const;
    double dct(int i, int j) const;

    MelFrontEnd m_fe;
    std::vector<std::vector<double>> m_filters;  // per channel, weight per FFT bin
    std::vector<int> m_firstBin;
    std::vector<double> m_window;
    std::vector<double> m_lifter;
    std::vector<double> m_dct;  // cepstrum by channel
};

}  // namespace tamsel
