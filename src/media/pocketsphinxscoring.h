#pragma once
// Senone scores that two decoders can set against each other, at the cost
// of scoring only the senones each search has active.
//
// The engine's model here ties every senone to one of a few dozen
// codebooks of Gaussians. In each frame it scores the codebooks its active
// senones use, measures every Gaussian from the best of them (clipping
// those far below it to one floor), then scores the active senones and
// measures them from the best of those. Scored that way, a search that
// fits the frame badly has a worse best to be measured from than one that
// fits it well, and two decoders' scores cannot be compared; scoring every
// senone makes both measures the frame's own, but costs most of a decode.
//
// The scorer installed here sits between the search and the engine's frame
// scoring: it adds one senone of every codebook to the search's active
// ones, so that every codebook is scored and the Gaussians are measured
// from (and clipped against) the same best as when every senone is scored,
// and it adds the best active senone's measure back to every score, which
// the engine leaves behind in each senone it did not score (the negative of
// the best, subtracted from their zero). A frame's scores are then measured
// from its best Gaussian alone, the same for every decoder: two paths'
// scores over the same frames differ as they would with every senone
// scored, and the search finds the same paths, since its beams are relative
// to each frame's best.
//
// It reaches into the engine's decoder, acoustic model and scorer, which
// the engine does not export: each pointer is checked against what the
// engine's public functions return and its scorer against the model's
// scoring function before anything is written, and install() is false
// (nothing changed) when any check fails.
#include <cstdint>
#include <memory>
#include <vector>

struct ps_decoder_s;

namespace tamsel {

class CodebookMeasuredScores {
public:
    ~CodebookMeasuredScores();
    CodebookMeasuredScores(const CodebookMeasuredScores&) = delete;
    CodebookMeasuredScores& operator=(const CodebookMeasuredScores&) = delete;

    // Installs the scorer on a decoder made to score only its active senones
    // ("-compallsen no"); null (the decoder untouched) when the engine's
    // structures are not what this code reads. The engine calls the scorer
    // until the decoder is freed, its own scorer's release included: it
    // must outlive the decoder.
    static std::unique_ptr<CodebookMeasuredScores> install(ps_decoder_s* decoder);
    // The scorer is installed on that decoder. Each decoder's scorer gets a
    // function table of its own: the engine's, which every other decoder
    // shares, is never written to.
    static bool installedOn(ps_decoder_s* decoder);

    struct Hook;

private:
    CodebookMeasuredScores() = default;
    std::unique_ptr<Hook> m_hook;
};

}  // namespace tamsel
