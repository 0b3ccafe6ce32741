#include "media/pocketsphinxscoring.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "media/pocketsphinxlibrary.h"

namespace tamsel {

namespace {

// The engine's structures, as far as they are read here, in the layout of
// the installed library (64-bit). Nothing is written through them before
// install() has checked every pointer it follows.
using FrameEval = int32_t (*)(void* scorer, int16_t* senoneScores, uint8_t* active, int32_t activeCount,
                              float** features, int32_t frame, int32_t every);

struct ScorerFunctions {
    const char* name;
    FrameEval frameEval;
    void* transform;
    void (*release)(void* scorer);
};

struct ScorerBase {
    ScorerFunctions* functions;
    int frameIndex;
};

// The scorer of a model whose senones share a codebook per phone.
struct CodebookScorer {
    ScorerBase base;
    void* config;
    struct Gaussians {
        void* means;
        void* variances;
        void* determinants;
        void* featureLengths;
        int32_t codebooks;
        int32_t streams;
    } * gaussians;
    int32_t senones;
    uint8_t* senoneCodebook;
    void* mixtureWeights;
    void* weightsMap;
    void* weightsCodebook;
    int16_t topN;
    int16_t downsampling;
    void* history;
    void* frame;
    int32_t historyLength;
    void* logmath8Bit;
    void* logmath;
};

struct AcousticModel {
    void* config;
    void* logmath;
    void* strings;
    void* frontEnd;
    void* features;
    void* modelDefinition;
    void* transitions;
    ScorerBase* scorer;
};

struct Decoder {
    void* config;
    int referenceCount;
    AcousticModel* acousticModel;
    void* dictionary;
    void* dictionaryToSenones;
    void* logmath;
};

// The engine lists active senones as steps from the one before (the first
// from zero), each at most 255: a longer step is made of steps of 255, and
// the senones they land on are scored too.
constexpr int kLongestStep = 255;

}  // namespace

struct CodebookMeasuredScores::Hook {
    ScorerFunctions functions;  // first: the engine reaches the hook through its scorer's function table
    const ScorerFunctions* engine = nullptr;
    int senones = 0;
    std::vector<int> oneOfEachCodebook;  // ascending
    std::vector<uint8_t> steps;

    static int32_t frameEval(void* scorer, int16_t* scores, uint8_t* active, int32_t activeCount,
                             float** features, int32_t frame, int32_t every);
};

int32_t CodebookMeasuredScores::Hook::frameEval(void* scorer, int16_t* scores, uint8_t* active,
                                                int32_t activeCount, float** features, int32_t frame,
                                                int32_t every) {
    Hook* hook = reinterpret_cast<Hook*>(static_cast<ScorerBase*>(scorer)->functions);
    if (every) return hook->engine->frameEval(scorer, scores, active, activeCount, features, frame, every);
    // The search's active senones and one of every codebook, merged in order,
    // noting the first senone that is not scored.
    std::vector<uint8_t>& steps = hook->steps;
    steps.clear();
    int last = 0;
    int unscored = -1;
    const auto add = [&](int senone) {
        if (!steps.empty() && senone <= last) return;  // already listed
        int from = steps.empty() ? 0 : last + 1;       // the first senone the step passes over
        while (senone - last > kLongestStep) {
            if (unscored < 0 && last + kLongestStep > from) unscored = from;
            last += kLongestStep;
            steps.push_back(uint8_t(kLongestStep));
            from = last + 1;
        }
        if (unscored < 0 && senone > from) unscored = from;
        steps.push_back(uint8_t(senone - last));
        last = senone;
    };
    size_t extra = 0;
    int senone = 0;
    for (int32_t i = 0; i < activeCount; ++i) {
        senone += active[i];
        while (extra < hook->oneOfEachCodebook.size() && hook->oneOfEachCodebook[extra] < senone)
            add(hook->oneOfEachCodebook[extra++]);
        add(senone);
    }
    while (extra < hook->oneOfEachCodebook.size()) add(hook->oneOfEachCodebook[extra++]);
    if (unscored < 0 && (steps.empty() || last + 1 < hook->senones)) unscored = steps.empty() ? 0 : last + 1;
    const int32_t result =
        hook->engine->frameEval(scorer, scores, steps.data(), int32_t(steps.size()), features, frame, 0);
    // Every senone active, none left to read the best from: as the engine measures them.
    if (unscored < 0) return result;
    // Each senone not scored holds zero less the best scored one.
    const int16_t best = int16_t(-scores[unscored]);
    for (int i = 0; i < hook->senones; ++i) scores[i] = int16_t(scores[i] + best);
    return result;
}

CodebookMeasuredScores::~CodebookMeasuredScores() = default;

namespace {

// The decoder's scorer, where every pointer followed to it is one the
// engine's public functions name too (or leads from one); null otherwise.
ScorerBase* scorerOf(ps_decoder_s* handle, const PocketSphinxApi* api) {
    if (!api || !handle) return nullptr;
    auto* decoder = reinterpret_cast<Decoder*>(handle);
    void* config = api->getConfig(handle);
    void* logmath = api->getLogmath(handle);
    if (!config || !logmath || decoder->config != config || decoder->logmath != logmath) return nullptr;
    AcousticModel* model = decoder->acousticModel;
    if (!model || model->config != config || model->logmath != logmath || !model->scorer) return nullptr;
    return model->scorer;
}

}  // namespace

std::unique_ptr<CodebookMeasuredScores> CodebookMeasuredScores::install(ps_decoder_s* handle) {
    const PocketSphinxApi* api = pocketSphinx();
    if (!api || !api->ptmFrameEval || !api->ptmFree) return nullptr;
    // The scorer's function table must name the model's own scoring
    // functions, which the engine exports: only then is it the layout read here.
    ScorerBase* base = scorerOf(handle, api);
    if (!base) return nullptr;
    void* config = api->getConfig(handle);
    void* logmath = api->getLogmath(handle);
    const ScorerFunctions* functions = base->functions;
    if (!functions || !functions->name || std::strcmp(functions->name, "ptm") != 0 ||
        reinterpret_cast<void*>(functions->frameEval) != api->ptmFrameEval ||
        reinterpret_cast<void*>(functions->release) != api->ptmFree)
        return nullptr;
    auto* scorer = reinterpret_cast<CodebookScorer*>(base);
    if (scorer->config != config || scorer->logmath != logmath || !scorer->gaussians ||
        !scorer->senoneCodebook || scorer->senones <= 0 || scorer->senones > 0xffff ||
        scorer->downsampling != 1)
        return nullptr;
    const int codebooks = scorer->gaussians->codebooks;
    if (codebooks <= 0 || codebooks > 256) return nullptr;
    std::vector<int> oneOfEach;
    std::vector<bool> seen(size_t(codebooks), false);
    for (int s = 0; s < scorer->senones; ++s) {
        const int codebook = scorer->senoneCodebook[s];
        if (codebook >= codebooks) return nullptr;
        if (!seen[size_t(codebook)]) {
            seen[size_t(codebook)] = true;
            oneOfEach.push_back(s);
        }
    }
    std::unique_ptr<CodebookMeasuredScores> out(new CodebookMeasuredScores);
    out->m_hook = std::make_unique<Hook>();
    Hook& hook = *out->m_hook;
    hook.functions = *functions;
    hook.functions.frameEval = &Hook::frameEval;
    hook.engine = functions;
    hook.senones = scorer->senones;
    hook.oneOfEachCodebook = std::move(oneOfEach);
    hook.steps.reserve(size_t(scorer->senones) + 64);
    base->functions = &hook.functions;
    return out;
}

bool CodebookMeasuredScores::installedOn(ps_decoder_s* decoder) {
    const ScorerBase* base = scorerOf(decoder, pocketSphinx());
    return base && base->functions && base->functions->frameEval == &Hook::frameEval;
}

}  // namespace tamsel
