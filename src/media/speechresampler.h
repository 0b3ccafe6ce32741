#pragma once
// Resampling to the speech rate (16 kHz and below) by a polyphase
// windowed-sinc filter: one table of filters, one per output phase, built
// once per pair of rates and then a short dot product per output sample.
// The recognizer listens up to about 7 kHz; the filter keeps that band flat
// and stops what would fold into it, at a small share of the cost of a
// general-purpose converter's long filters (which recompute their
// coefficients for every sample).
#include <cstddef>

namespace tamsel {

class SpeechResampler {
public:
    // The highest output rate this resampler is meant for.
    static constexpr int kHighestRate = 16000;

    // Whether the pair of rates reduces to a filter table of sensible size
    // (every common rate does: 8,000, 11,025, 22,050, 32,000, 44,100, 48,000 Hz).
    static bool handles(int inRate, int outRate);

    // How many samples count samples at inRate become: round(count * outRate / inRate).
    static size_t outputCount(size_t count, int inRate, int outRate);
    // Outputs from .. from + n (of the outputCount(count, inRate, outRate) that
    // count samples at inRate make at outRate) written to out, so a long clip
    // can be resampled piece by piece. handles(inRate, outRate) must hold.
    static void resample(const float* in, size_t count, int inRate, int outRate, size_t from, size_t n,
                         float* out);
};

}  // namespace tamsel
