/*
 * Measures the noise in an utterance and reshapes a model's Gaussians to expect it. The
 * constructor builds the window, mel filters, DCT and lifter tables from the front end's shape,
 * and the other methods only read them. measure() turns samples into NoiseSpectra by way of
 * melPowers(); adapt() and adaptVariances() combine these with the values GaussianMeans::read()
 * loaded, moving between cepstra and channels with toMel() and toCepstra(). Measuring and adapting
 * must therefore use the same front end. Empty spectra or stream widths that do not fit give the
 * input back unchanged.
 */
#include "media/noiseadaptedmodel.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>

namespace tamsel {

namespace {

constexpr int kSampleRate = 16000;
constexpr int kFrameShift = 160;
constexpr int kWindowSamples = 410;  // 25.625 ms, the engine's default
constexpr int kFftSize = 512;
constexpr double kPreEmphasis = 0.97;
// Added to a power before its logarithm, so a silent channel gives about -9.21 instead of
// -infinity.
constexpr double kLogFloor = 1e-4;
constexpr uint32_t kByteOrder = 0x11223344;
// A frame's clean power is at least this share of what was heard there.
constexpr double kCleanFloor = 0.01;

// These two are inverses of each other; 1000 Hz is very nearly 1000 mel.
double melOf(double hz) { return 2595.0 * std::log10(1.0 + hz / 700.0); }
double hzOfMel(double mel) { return 700.0 * (std::pow(10.0, mel / 2595.0) - 1.0); }

// log(e^a + e^b), either of which may be -infinity.
double logAdd(double a, double b) {
    const double hi = std::max(a, b), lo = std::min(a, b);
    // With both at -infinity the difference below would be NaN.
    if (hi == -std::numeric_limits<double>::infinity()) return hi;
    // Taking the larger term out keeps the exponent at or below zero, so nothing overflows. Two
    // equal terms of 0 give log 2, about 0.693.
    return hi + std::log1p(std::exp(lo - hi));
}

// Works in place and needs a length that is a power of two. The first loop puts the elements in
// bit-reversed order, j being i with its bits reversed; swapping only when i < j keeps a pair from
// being swapped back. For 8 elements it swaps 1 with 4 and 3 with 6.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins transforms of half the length into longer ones, doubling len until it covers the whole
    // array.
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * M_PI / double(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// The engine's checksum of 32-bit words, as it reads them.
uint32_t checksum(const void* data, size_t words, uint32_t sum) {
    const auto* w = static_cast<const uint32_t*>(data);
    // Rotates the sum left by 20 bits and adds the word, wrapping at 32 bits. The order of the
    // words matters, and passing in an earlier sum continues it over a second block.
    for (size_t i = 0; i < words; ++i) sum = ((sum << 20) | (sum >> 12)) + w[i];
    return sum;
}

}  // namespace

MelFrontEnd MelFrontEnd::fromFeatParams(const QString& path) {
    MelFrontEnd fe;
    QFile file(path);
    // A file that cannot be opened leaves the defaults in place, with no error reported.
    if (!file.open(QIODevice::ReadOnly)) return fe;
    const QStringList words = QString::fromLatin1(file.readAll()).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                         Qt::SkipEmptyParts);
    // Each word is tried as a key and the one after it taken as its value, so unknown options need
    // no special handling. A key at the very end has no value and is ignored; of repeated keys the
    // last one counts.
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        const QString& key = words[i];
        if (key == QLatin1String("-lowerf"))
            fe.lowerHz = words[i + 1].toDouble();
        else if (key == QLatin1String("-upperf"))
            fe.upperHz = words[i + 1].toDouble();
        else if (key == QLatin1String("-nfilt"))
            fe.filters = words[i + 1].toInt();
        else if (key == QLatin1String("-lifter"))
            fe.lifter = words[i + 1].toInt();
        else if (key == QLatin1String("-ncep"))
            fe.cepstra = words[i + 1].toInt();
    }
    return fe;
}

std::optional<GaussianMeans> GaussianMeans::read(const QString& path, QString* error) {
    const auto fail = [&](const QString& why) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, why);
        return std::nullopt;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(file.errorString());
    const QByteArray bytes = file.readAll();
    const qsizetype end = bytes.indexOf("endhdr\n");
    if (!bytes.startsWith("s3\n") || end < 0) return fail(QStringLiteral("not a model file"));
    GaussianMeans m;
    // The 7 is the length of "endhdr\n", so the binary part starts right after the kept header.
    m.header = bytes.left(end + 7);
    const bool withChecksum = m.header.contains("chksum0 yes");
    qsizetype at = m.header.size();
    // Takes the next 4 bytes and moves on, or returns false without moving when fewer are left.
    const auto next = [&](uint32_t* out) {
        if (at + 4 > bytes.size()) return false;
        std::memcpy(out, bytes.constData() + at, 4);
        at += 4;
        return true;
    };
    uint32_t order = 0, codebooks = 0, streams = 0, densities = 0, count = 0;
    // A file written in the other byte order is refused, not swapped.
    if (!next(&order) || order != kByteOrder) return fail(QStringLiteral("another byte order"));
    // The stream count is bounded before it sizes the widths, so a damaged file cannot ask for a
    // huge list.
    if (!next(&codebooks) || !next(&streams) || !next(&densities) || streams == 0 || streams > 8)
        return fail(QStringLiteral("its dimensions cannot be read"));
    m.widths.resize(streams);
    size_t total = 0;
    for (int& width : m.widths) {
        uint32_t w = 0;
        if (!next(&w)) return fail(QStringLiteral("its dimensions cannot be read"));
        width = int(w);
        total += w;
    }
    // The stored count must agree with the dimensions: 128 codebooks of 256 densities with three
    // streams of 13 make 128 * 256 * 39 = 1277952 values. These, and the checksum if there is one,
    // must also fit in the bytes left, which is settled before any value is allocated or copied.
    if (!next(&count) || size_t(count) != size_t(codebooks) * densities * total ||
        at + qsizetype(count) * 4 + (withChecksum ? 4 : 0) > bytes.size())
        return fail(QStringLiteral("its size does not match its dimensions"));
    // The checksum covers the dimensions and the values but not the byte-order word, hence the 4
    // skipped bytes. With three streams the dimensions are 7 words: three sizes, three widths and
    // the count.
    const qsizetype dimsAt = m.header.size() + 4;
    uint32_t sum = checksum(bytes.constData() + dimsAt, size_t(at - dimsAt) / 4, 0);
    m.values.resize(count);
    std::memcpy(m.values.data(), bytes.constData() + at, size_t(count) * 4);
    sum = checksum(m.values.data(), count, sum);
    at += qsizetype(count) * 4;
    uint32_t stored = 0;
    if (withChecksum && (!next(&stored) || stored != sum)) return fail(QStringLiteral("its checksum is wrong"));
    m.codebooks = int(codebooks);
    m.streams = int(streams);
    m.densities = int(densities);
    return m;
}

bool GaussianMeans::write(const QString& path, QString* error) const {
    // Same order as read() expects. The value count comes from the vector itself, so values must
    // still match the dimensions or read() will refuse the file.
    std::vector<uint32_t> dims{uint32_t(codebooks), uint32_t(streams), uint32_t(densities)};
    for (int w : widths) dims.push_back(uint32_t(w));
    dims.push_back(uint32_t(values.size()));
    QByteArray out = header;
    const uint32_t order = kByteOrder;
    out.append(reinterpret_cast<const char*>(&order), 4);
    out.append(reinterpret_cast<const char*>(dims.data()), qsizetype(dims.size() * 4));
    out.append(reinterpret_cast<const char*>(values.data()), qsizetype(values.size() * 4));
    // The copied header announces whether a checksum follows, so one is added just when it says
    // so.
    if (header.contains("chksum0 yes")) {
        const uint32_t sum = checksum(values.data(), values.size(), checksum(dims.data(), dims.size(), 0));
        out.append(reinterpret_cast<const char*>(&sum), 4);
    }
    // QSaveFile puts the new file in place at commit(), so a failed write leaves an existing file
    // as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

NoiseAdaptedModel::NoiseAdaptedModel(const MelFrontEnd& fe) : m_fe(fe) {
    m_window.resize(kWindowSamples);
    // A Hamming window: 0.08 at both ends, rising to about 1 in the middle.
    for (int i = 0; i < kWindowSamples; ++i)
        m_window[size_t(i)] = 0.54 - 0.46 * std::cos(2 * M_PI * i / (kWindowSamples - 1.0));
    // Triangles evenly spaced in mel, their corners on FFT bins, each of unit area.
    const double binHz = double(kSampleRate) / kFftSize;
    // The range is cut into filters + 1 equal mel steps. Filter i spans corners i, i + 1 and i +
    // 2, so neighbours overlap by half.
    const double lo = melOf(fe.lowerHz), hi = melOf(fe.upperHz);
    const double width = (hi - lo) / (fe.filters + 1);
    for (int i = 0; i < fe.filters; ++i) {
        double hz[3];
        // Rounds a corner to the nearest bin, 31.25 Hz apart: 133.33 Hz is 4.27 bins, which
        // becomes bin 4, or 125 Hz.
        for (int j = 0; j < 3; ++j) hz[j] = int(hzOfMel(lo + (i + j) * width) / binHz + 0.5) * binHz;
        std::vector<double> weights;
        int first = -1;
        for (int bin = 0; bin <= kFftSize / 2; ++bin) {
            const double f = bin * binHz;
            if (f < hz[0]) continue;
            // The bin at half the sample rate ends the loop too, so it gets no weight in any
            // filter.
            if (f > hz[2] || bin == kFftSize / 2) break;
            if (first < 0) first = bin;
            // The smaller of the rising and the falling line is the triangle. Its peak, 2 / (hz[2]
            // - hz[0]), is what makes the area 1.
            const double up = (f - hz[0]) / (hz[1] - hz[0]) * 2 / (hz[2] - hz[0]);
            const double down = (hz[2] - f) / (hz[2] - hz[1]) * 2 / (hz[2] - hz[0]);
            weights.push_back(std::min(up, down));
        }
        // A filter that no bin falls into keeps an empty weight list and start 0, so the two lists
        // stay in step and its power is 0.
        m_firstBin.push_back(std::max(first, 0));
        m_filters.push_back(std::move(weights));
    }
    // The front end's DCT, orthonormal: its transpose turns cepstra back into channels.
    for (int i = 0; i < fe.cepstra; ++i)
        for (int j = 0; j < fe.filters; ++j)
            m_dct.push_back((i == 0 ? std::sqrt(1.0 / fe.filters) : std::sqrt(2.0 / fe.filters)) *
                            std::cos(M_PI * i * (j + 0.5) / fe.filters));
    // Factors of 1 make liftering a no-op when the front end has none.
    m_lifter.assign(size_t(fe.cepstra), 1.0);
    // With a lifter of 22, for example, cepstrum 0 keeps the factor 1 and cepstrum 11 gets 1 + 11
    // = 12.
    if (fe.lifter > 0)
        for (int i = 0; i < fe.cepstra; ++i) m_lifter[size_t(i)] = 1 + fe.lifter / 2.0 * std::sin(i * M_PI / fe.lifter);
}

std::vector<std::vector<double>> NoiseAdaptedModel::melPowers(const int16_t* samples, size_t count) const {
    std::vector<std::vector<double>> frames;
    std::vector<std::complex<double>> buffer(kFftSize);
    // Only whole windows count: 409 samples give no frame, 410 give one and 570 give two.
    for (size_t start = 0; start + kWindowSamples <= count; start += kFrameShift) {
        // fft() overwrote the buffer, and the places past the window's 410 samples must be zero
        // again as padding.
        std::fill(buffer.begin(), buffer.end(), 0.0);
        for (int i = 0; i < kWindowSamples; ++i) {
            const size_t at = start + size_t(i);
            // Pre-emphasis uses the real sample before the frame; just the first sample of the
            // utterance has none and takes 0.
            const double prior = at > 0 ? samples[at - 1] : 0.0;
            buffer[size_t(i)] = (samples[at] - kPreEmphasis * prior) * m_window[size_t(i)];
        }
        fft(buffer);
        std::vector<double> mel(m_filters.size());
        for (size_t f = 0; f < m_filters.size(); ++f)
            for (size_t k = 0; k < m_filters[f].size(); ++k)
                mel[f] += m_filters[f][k] * std::norm(buffer[size_t(m_firstBin[f]) + k]);
        frames.push_back(std::move(mel));
    }
    return frames;
}

// Multiplies by the transposed DCT, after dividing the lifter out. With fewer cepstra than filters
// the fine detail is gone, so the result is a smoothed spectrum. The pointer must give as many
// floats as the front end has cepstra.
std::vector<double> NoiseAdaptedModel::toMel(const float* cepstra, bool liftered) const {
    const int n = m_fe.filters;
    std::vector<double> mel(static_cast<size_t>(n));
    for (int i = 0; i < m_fe.cepstra; ++i) {
        const double c = liftered ? cepstra[i] / m_lifter[size_t(i)] : cepstra[i];
        for (int j = 0; j < n; ++j) mel[size_t(j)] += c * dct(i, j);
    }
    return mel;
}

// Undoes toMel() in the opposite order: the DCT first, then the lifter.
void NoiseAdaptedModel::toCepstra(const std::vector<double>& mel, float* cepstra, bool liftered) const {
    const int n = m_fe.filters;
    for (int i = 0; i < m_fe.cepstra; ++i) {
        double sum = 0;
        for (int j = 0; j < n; ++j) sum += mel[size_t(j)] * dct(i, j);
        cepstra[i] = float(liftered ? sum * m_lifter[size_t(i)] : sum);
    }
}

// The round trip through the cepstra gives a measured spectrum the same loss of detail as one made
// from a Gaussian's mean, so the two can be added and compared. Liftering would cancel out, so it
// is left off.
std::vector<double> NoiseAdaptedModel::smoothed(const std::vector<double>& mel) const {
    std::vector<float> c(size_t(m_fe.cepstra));
    toCepstra(mel, c.data(), false);
    return toMel(c.data(), false);
}

NoiseSpectra NoiseAdaptedModel::measure(const int16_t* samples, size_t count, int leadInFrames,
                                        NoiseFrames where) const {
    const std::vector<std::vector<double>> frames = melPowers(samples, count);
    const size_t n = frames.size();
    // 20 frames take 19 * 160 + 410 = 3450 samples, a little over a fifth of a second.
    if (n < 20) return {};
    std::vector<size_t> noiseFrames;
    if (where == NoiseFrames::LeadIn) {
        // Frames whose whole window lies in the lead-in.
        for (size_t f = 0; f < n && f * kFrameShift + kWindowSamples <= size_t(leadInFrames) * kFrameShift; ++f)
            noiseFrames.push_back(f);
    } else {
        // Pairing total power with the frame's index lets the sort rank frames by loudness and
        // still find them afterwards.
        std::vector<std::pair<double, size_t>> power;
        for (size_t f = 0; f < n; ++f) {
            double sum = 0;
            for (double p : frames[f]) sum += p;
            power.emplace_back(sum, f);
        }
        std::sort(power.begin(), power.end());
        // A tenth of the frames, but at least 5: 200 frames give 20, and 30 give 5. The length
        // check above makes sure that 5 exist.
        for (size_t i = 0; i < std::max<size_t>(n / 10, 5); ++i) noiseFrames.push_back(power[i].second);
    }
    // A lead-in must be at least 7 frames long to pass: the fifth window ends at sample 4 * 160 +
    // 410 = 1050, past 6 frames (960) but within 7 (1120).
    if (noiseFrames.size() < 5) return {};
    const size_t channels = m_filters.size();
    std::vector<double> noise(channels), clean(channels), noisy(channels);
    // The noise is averaged as power, not as logarithms, because it is subtracted from the frames'
    // power next.
    for (size_t f : noiseFrames)
        for (size_t j = 0; j < channels; ++j) noise[j] += frames[f][j] / double(noiseFrames.size());
    for (const std::vector<double>& frame : frames)
        for (size_t j = 0; j < channels; ++j) {
            noisy[j] += std::log(frame[j] + kLogFloor) / double(n);
            // Where the noise is as loud as the frame, the floor stops the difference from
            // reaching zero or below. With noise 2.5, a power of 3 leaves 0.5, while a power of 2
            // leaves 0.02.
            clean[j] += std::log(std::max(frame[j] - noise[j], kCleanFloor * frame[j]) + kLogFloor) / double(n);
        }
    // The spread is taken over log power, in two passes: first each channel's mean, then the
    // squared distances from it.
    std::vector<double> variance(channels), logMean(channels);
    for (size_t f : noiseFrames)
        for (size_t j = 0; j < channels; ++j) logMean[j] += std::log(frames[f][j] + kLogFloor) / double(noiseFrames.size());
    for (size_t f : noiseFrames)
        for (size_t j = 0; j < channels; ++j) {
            const double d = std::log(frames[f][j] + kLogFloor) - logMean[j];
            variance[j] += d * d / double(noiseFrames.size());
        }
    // Goes to logarithms only now, since the subtraction above needed plain power.
    for (double& p : noise) p = std::log(p + kLogFloor);
    // The order follows the fields of NoiseSpectra. The variance stays unsmoothed, as
    // adaptVariances() applies it channel by channel.
    return {smoothed(noise), smoothed(clean), smoothed(noisy), variance};
}

// One row of filter weights per cepstrum, laid out as the constructor pushed them.
double NoiseAdaptedModel::dct(int i, int j) const {
    return m_dct[size_t(i) * size_t(m_fe.filters) + size_t(j)];
}

std::vector<double> NoiseAdaptedModel::speechShare(const float* cepstra, const NoiseSpectra& spectra) const {
    std::vector<double> mel = toMel(cepstra, true);
    for (size_t j = 0; j < mel.size(); ++j) {
        // The model's means have the utterance mean removed, so the clean speech mean goes back in
        // before speech is compared with noise.
        const double s = mel[j] + spectra.cleanMean[j];
        // Lies between 0 and 1: speech as loud as the noise gives 0.5. Dividing as a difference of
        // logarithms avoids overflow.
        mel[j] = std::exp(s - logAdd(s, spectra.noise[j]));
    }
    return mel;
}

// Wants the unadapted means, because speechShare() adds the clean mean to them and weighs them
// against the noise itself.
GaussianMeans NoiseAdaptedModel::adaptVariances(const GaussianMeans& means, const GaussianMeans& variances,
                                                const NoiseSpectra& spectra) const {
    GaussianMeans out = variances;
    const int width = m_fe.cepstra;
    // The variances are addressed with offsets computed from the means, so both must have the same
    // layout, and every stream must be as wide as the front end's cepstra.
    if (means.values.size() != variances.values.size() || means.widths != variances.widths || spectra.empty() ||
        spectra.noiseVariance.size() != size_t(m_fe.filters) ||
        !std::all_of(means.widths.begin(), means.widths.end(), [&](int w) { return w == width; }))
        return out;
    const size_t perStream = size_t(means.densities) * size_t(width);
    const size_t perCodebook = perStream * size_t(means.streams);
    const int n = m_fe.filters;
    for (int cb = 0; cb < means.codebooks; ++cb) {
        const size_t base = size_t(cb) * perCodebook;
        std::vector<double> average(static_cast<size_t>(n));
        for (int d = 0; d < means.densities; ++d) {
            const size_t at = base + size_t(d) * size_t(width);
            const std::vector<double> share = speechShare(means.values.data() + at, spectra);
            for (int i = 0; i < width; ++i) {
                // A cepstrum is a weighted sum of channels, so its variance is summed with squared
                // DCT weights, the channels being treated as independent. If speech holds every
                // channel, kept is about 1 and noise 0, and the variance stays; a share of 0.5
                // throughout keeps a quarter of it and adds a quarter of the noise's.
                double kept = 0, noise = 0;
                for (int j = 0; j < n; ++j) {
                    const double w = dct(i, j) * dct(i, j);
                    kept += w * share[size_t(j)] * share[size_t(j)];
                    noise += w * (1 - share[size_t(j)]) * (1 - share[size_t(j)]) * spectra.noiseVariance[size_t(j)];
                }
                const double lift = m_lifter[size_t(i)];
                // The model's variance is already liftered, but the noise's part is not, so it
                // alone is scaled by the lifter squared.
                out.values[at + size_t(i)] = float(variances.values[at + size_t(i)] * kept + lift * lift * noise);
            }
            // Collects the codebook's mean share for the dynamic streams below, so the static
            // stream has to be finished first.
            for (int j = 0; j < n; ++j) average[size_t(j)] += share[size_t(j)] / means.densities;
        }
        for (int s = 1; s < means.streams; ++s)
            for (int d = 0; d < means.densities; ++d) {
                const size_t at = base + size_t(s) * perStream + size_t(d) * size_t(width);
                // The engine's delta is a difference of two frames, its double delta of four.
                const double frames = s == 1 ? 2.0 : 4.0;
                // Variances of independent frames add up, so a noise variance of v counts as 2v in
                // the first dynamic stream and 4v after it.
                for (int i = 0; i < width; ++i) {
                    double kept = 0, noise = 0;
                    for (int j = 0; j < n; ++j) {
                        const double w = dct(i, j) * dct(i, j), r = average[size_t(j)];
                        kept += w * r * r;
                        noise += w * (1 - r) * (1 - r) * frames * spectra.noiseVariance[size_t(j)];
                    }
                    const double lift = m_lifter[size_t(i)];
                    out.values[at + size_t(i)] = float(variances.values[at + size_t(i)] * kept + lift * lift * noise);
                }
            }
    }
    return out;
}

GaussianMeans NoiseAdaptedModel::adapt(const GaussianMeans& clean, const NoiseSpectra& spectra) const {
    GaussianMeans out = clean;
    const int width = m_fe.cepstra;
    // The offsets below assume one width for all streams, and toMel() reads that many cepstra, so
    // any other layout is returned as it came.
    const bool shaped = clean.streams >= 1 &&
                        std::all_of(clean.widths.begin(), clean.widths.end(), [&](int w) { return w == width; });
    if (!shaped || spectra.empty() || int(spectra.noise.size()) != m_fe.filters) return out;
    const size_t channels = size_t(m_fe.filters);
    const size_t perStream = size_t(clean.densities) * size_t(width);
    const size_t perCodebook = perStream * size_t(clean.streams);
    for (int cb = 0; cb < clean.codebooks; ++cb) {
        const size_t base = size_t(cb) * perCodebook;
        // The static stream: each mean as speech in the room sounds.
        std::vector<double> speech(channels);  // the codebook's mean clean log spectrum
        for (int d = 0; d < clean.densities; ++d) {
            const size_t at = base + size_t(d) * size_t(width);
            std::vector<double> mel = toMel(clean.values.data() + at, true);
            for (size_t j = 0; j < channels; ++j) {
                // s is the Gaussian's clean log spectrum with the utterance's speech level
                // restored, and thus on the same scale as the measured noise.
                const double s = mel[j] + spectra.cleanMean[j];
                speech[j] += s / clean.densities;
                // Adds the noise in power, then removes the mean that the decoder's normalisation
                // will remove. With s and noise both 2 and a noisy mean of 1.5 this gives 2.693 -
                // 1.5 = 1.193.
                mel[j] = logAdd(s, spectra.noise[j]) - spectra.noisyMean[j];
            }
            toCepstra(mel, out.values.data() + at, true);
        }
        // The dynamic streams: a channel changes only as much as speech stands out of the noise there.
        std::vector<double> share(channels);
        // The share of the codebook's mean spectrum, whereas adaptVariances() averages the shares
        // of the single densities; the two generally differ.
        for (size_t j = 0; j < channels; ++j) share[j] = std::exp(speech[j] - logAdd(speech[j], spectra.noise[j]));
        for (int s = 1; s < clean.streams; ++s)
            for (int d = 0; d < clean.densities; ++d) {
                const size_t at = base + size_t(s) * perStream + size_t(d) * size_t(width);
                // No speech mean is added here: deltas are differences between frames, in which a
                // constant level cancels out.
                std::vector<double> mel = toMel(clean.values.data() + at, true);
                // The share is the slope of log(e^s + e^n) in s, so a small change in speech shows
                // in the noisy spectrum scaled by just this factor. A delta of 0.8 at a share of
                // 0.5 becomes 0.4.
                for (size_t j = 0; j < channels; ++j) mel[j] *= share[j];
                toCepstra(mel, out.values.data() + at, true);
            }
    }
    return out;
}

}  // namespace tamsel
