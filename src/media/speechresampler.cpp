#include "media/speechresampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <utility>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace tamsel {

namespace {

// The largest number of output phases a table holds (44,100 to 16,000 Hz
// needs 160, 11,025 to 16,000 Hz 640).
constexpr int kMaxPhases = 2048;
// Half the filter's length, in periods of the lower of the two rates. At 16 kHz
// the band stays within 0.1 dB up to 5 kHz (0.6 dB at 4 kHz from 11,025 Hz)
// and falls to half near 7.4 kHz; what would fold in from 10 kHz comes back 80 dB
// down, from 9 kHz 26 dB down (a linear interpolation passes both almost whole).
constexpr double kZeroCrossings = 6;
// Where the filter's response falls to half, as a share of the lower rate's half.
constexpr double kCutoff = 0.92;
// The Kaiser window's shape: about 60 dB below the band where it stops.
constexpr double kKaiserBeta = 6.0;
// The longest filter (48,000 Hz to 8,000 Hz takes 72 taps).
constexpr int kMaxTaps = 128;

double besselI0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 40; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
        if (term < sum * 1e-12) break;
    }
    return sum;
}

// The filters in the order the outputs use them: output n uses filter
// n % up, and the next output's filter starts `advance` input samples later.
struct FilterTable {
    int up = 1;                       // outputs in one cycle of phases
    int down = 1;                     // input samples in one cycle
    int taps = 0;                     // per filter, a multiple of four
    std::vector<float> coefficients;  // filter by filter
    std::vector<uint32_t> advance;    // filter by filter

    FilterTable(int inRate, int outRate) {
        const int g = std::gcd(inRate, outRate);
        up = outRate / g;
        down = inRate / g;
        const double narrower = std::min(1.0, double(outRate) / inRate);
        const double halfWidth = kZeroCrossings / narrower;  // in input samples
        taps = (int(std::ceil(2 * halfWidth)) + 3) / 4 * 4;
        const double cutoff = 0.5 * narrower * kCutoff;  // cycles per input sample
        const double windowNorm = besselI0(kKaiserBeta);
        coefficients.resize(size_t(up) * taps);
        advance.resize(size_t(up));
        for (int k = 0; k < up; ++k) {
            // Output k lies `frac` of the way from input sample k * down / up to the next.
            const int64_t position = int64_t(k) * down;
            advance[size_t(k)] = uint32_t((position + down) / up - position / up);
            const double frac = double(position % up) / up;
            float* h = coefficients.data() + size_t(k) * taps;
            double sum = 0;
            for (int j = 0; j < taps; ++j) {
                const double d = double(j - taps / 2 + 1) - frac;
                double v = 0;
                if (std::abs(d) < halfWidth) {
                    const double x = 2 * cutoff * d;
                    const double sinc = x == 0 ? 1.0 : std::sin(M_PI * x) / (M_PI * x);
                    const double w = d / halfWidth;
                    v = 2 * cutoff * sinc * besselI0(kKaiserBeta * std::sqrt(1 - w * w)) / windowNorm;
                }
                h[j] = float(v);
                sum += v;
            }
            // Each filter passes a steady level unchanged.
            for (int j = 0; j < taps; ++j) h[j] = float(h[j] / sum);
        }
    }
};

// Tables are built once per pair of rates and kept (a few exist in a session).
const FilterTable& tableFor(int inRate, int outRate) {
    static std::mutex lock;
    static std::map<std::pair<int, int>, std::unique_ptr<FilterTable>> tables;
    const std::lock_guard<std::mutex> guard(lock);
    std::unique_ptr<FilterTable>& t = tables[{inRate, outRate}];
    if (!t) t = std::make_unique<FilterTable>(inRate, outRate);
    return *t;
}

typedef float Float4 __attribute__((vector_size(16)));

inline Float4 load4(const float* p) {
    Float4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <int Taps>
inline Float4 products(const float* x, const float* h) {
    Float4 acc = load4(x) * load4(h);
    for (int j = 4; j < Taps; j += 4) acc += load4(x + j) * load4(h + j);
    return acc;
}

// In the order sums() adds, so an output is the same whichever way it was made.
inline float sum(Float4 a) {
    return (a[0] + a[2]) + (a[1] + a[3]);
}

// The four sums of four vectors, as one vector.
inline Float4 sums(Float4 a, Float4 b, Float4 c, Float4 d) {
#if defined(__SSE__)
    const __m128 ab =
        _mm_add_ps(_mm_unpacklo_ps(__m128(a), __m128(b)), _mm_unpackhi_ps(__m128(a), __m128(b)));
    const __m128 cd =
        _mm_add_ps(_mm_unpacklo_ps(__m128(c), __m128(d)), _mm_unpackhi_ps(__m128(c), __m128(d)));
    return Float4(_mm_add_ps(_mm_movelh_ps(ab, cd), _mm_movehl_ps(cd, ab)));
#else
    return Float4{sum(a), sum(b), sum(c), sum(d)};
#endif
}

// The filter run over outputs from .. from + outCount, its length known to the compiler.
template <int Taps>
void run(const FilterTable& t, const float* in, size_t count, size_t from, size_t outCount, float* out) {
    const float* const table = t.coefficients.data();
    const uint32_t* const advance = t.advance.data();
    const size_t up = size_t(t.up);
    constexpr ptrdiff_t kReach = Taps / 2 - 1;  // taps before the output's own sample
    // Output n lies in input sample `at` and uses filter k.
    size_t at = size_t(uint64_t(from) * uint64_t(t.down) / up);
    size_t k = from % up;
    auto next = [&] {
        at += advance[k];
        if (++k == up) k = 0;
    };
    // Near either end the filter reads silence beyond the clip.
    auto atEdge = [&](size_t n) {
        float edge[Taps];
        const ptrdiff_t first = ptrdiff_t(at) - kReach;
        for (ptrdiff_t j = 0; j < Taps; ++j) {
            const ptrdiff_t i = first + j;
            edge[j] = i >= 0 && size_t(i) < count ? in[i] : 0.0f;
        }
        out[n] = sum(products<Taps>(edge, table + k * Taps));
        next();
    };
    size_t n = 0;
    for (; n < outCount && at < size_t(kReach); ++n) atEdge(n);
    // Four outputs at a time while the fourth one's filter stays inside the clip.
    const size_t step = size_t(t.down / t.up) + 1;  // the most one output advances
    const size_t lastAt = count >= size_t(Taps) ? count - size_t(Taps) + size_t(kReach) : 0;
    while (n + 4 <= outCount && at + 3 * step <= lastAt) {
        auto one = [&] {
            const Float4 p = products<Taps>(in + (at - kReach), table + k * Taps);
            next();
            return p;
        };
        const Float4 a = one();
        const Float4 b = one();
        const Float4 c = one();
        const Float4 d = one();
        const Float4 four = sums(a, b, c, d);
        std::memcpy(out + n, &four, sizeof four);
        n += 4;
    }
    for (; n < outCount; ++n) atEdge(n);
}

template <int Taps>
bool runIf(const FilterTable& t, const float* in, size_t count, size_t from, size_t outCount, float* out) {
    if (t.taps != Taps) return false;
    run<Taps>(t, in, count, from, outCount, out);
    return true;
}

}  // namespace

bool SpeechResampler::handles(int inRate, int outRate) {
    if (inRate <= 0 || outRate <= 0 || outRate > kHighestRate) return false;
    if (outRate / std::gcd(inRate, outRate) > kMaxPhases) return false;
    const double halfWidth = kZeroCrossings / std::min(1.0, double(outRate) / inRate);
    return std::ceil(2 * halfWidth) <= kMaxTaps;
}

size_t SpeechResampler::outputCount(size_t count, int inRate, int outRate) {
    return size_t(std::llround(double(count) * outRate / inRate));
}

void SpeechResampler::resample(const float* in, size_t count, int inRate, int outRate, size_t from, size_t n,
                               float* out) {
    const FilterTable& t = tableFor(inRate, outRate);
    [&]<int... Taps>(std::integer_sequence<int, Taps...>) {
        (runIf<4 * (Taps + 1)>(t, in, count, from, n, out) || ...);
    }
    (std::make_integer_sequence<int, kMaxTaps / 4>{});
}

}  // namespace tamsel
