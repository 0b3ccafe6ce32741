/*
 * Measures the noise in an utterance, adapts the acoustic model's means to it, and its variances
 * on request, and builds a decoder from the results. The adapted parameters travel through
 * temporary files, since the decoder is created from paths. Between calls the object keeps the
 * parameters and front end of the last model folder, so alternating between two models reads them
 * again each time.
 */
#include "media/adaptedcheckdecoder.h"

#include <QFile>

#include <atomic>
#include <cmath>
#include <limits>

#include "media/recognizerdecoders.h"
#include "platform/tempfolder.h"

namespace tamsel {

std::unique_ptr<SphinxDecoder> AdaptedCheckDecoders::make(const AcousticModel& model, bool scoreEverySenone,
                                                          const std::vector<int16_t>& samples, int leadInFrames,
                                                          const AdaptedCheckSetup& setup, QString* error) {
    if (m_modelFolder != model.modelFolder) {
        m_modelFolder = model.modelFolder;
        m_means = GaussianMeans::read(model.modelFolder + QStringLiteral("/means"), error);
        m_variances = GaussianMeans::read(model.modelFolder + QStringLiteral("/variances"), error);
        m_adapter.emplace(MelFrontEnd::fromFeatParams(model.modelFolder + QStringLiteral("/feat.params")));
    }
    if (!m_means) return nullptr;
    NoiseSpectra spectra = m_adapter->measure(samples.data(), samples.size(), leadInFrames, setup.noiseFrames);
    // Adds two energies held as logarithms: log(e^a + e^b) equals the larger plus log1p(e^-|a-b|).
    // With both at 5 the result is about 5.69; noise far below the clean mean leaves it nearly
    // unchanged.
    if (setup.combinedMean && !spectra.empty())
        for (size_t j = 0; j < spectra.noise.size(); ++j)
            spectra.noisyMean[j] = std::max(spectra.cleanMean[j], spectra.noise[j]) +
                                   std::log1p(std::exp(-std::abs(spectra.cleanMean[j] - spectra.noise[j])));
    // Minus infinity is the logarithm of no energy. This comes after combinedMean so that it wins
    // when both are set.
    if (setup.unadapted && !spectra.empty()) {
        spectra.noise.assign(spectra.noise.size(), -std::numeric_limits<double>::infinity());
        spectra.noisyMean = spectra.cleanMean;
        spectra.noiseVariance.assign(spectra.noiseVariance.size(), 0.0);
    }
    if (spectra.empty()) {
        if (error) *error = QStringLiteral("The utterance is too short to measure its noise.");
        return nullptr;
    }
    // A file of its own for each decoder (several recognizers may make theirs
    // at once), gone once the decoder has read it.
    static std::atomic<int> written{0};
    const QString path = privateTempFolder() + QStringLiteral("adapted-means-%1").arg(written++);
    if (!m_adapter->adapt(*m_means, spectra).write(path, error)) return nullptr;
    const QString variances = setup.variances && m_variances ? path + QStringLiteral("-var") : QString();
    if (!variances.isEmpty() && !m_adapter->adaptVariances(*m_means, *m_variances, spectra).write(variances, error))
        return nullptr;
    std::unique_ptr<SphinxDecoder> decoder =
        createCheckDecoder(model, scoreEverySenone, path, variances, setup.removeNoise, error);
    QFile::remove(path);
    if (!variances.isEmpty()) QFile::remove(variances);
    return decoder;
}

}  // namespace tamsel
