#pragma once
// The speech engine's functions, from its shared libraries loaded on first
// use: most sessions never practise speaking, and the engine with its
// numeric libraries would otherwise be loaded (and its pages resident) from
// the moment the program starts.
//
// The libraries are loaded once, with every symbol resolved at load; a
// missing library or function leaves the engine unavailable with a reason
// naming the Debian package, and the rest of the program unaffected.
#include <QString>

#include <pocketsphinx.h>
#include <sphinxbase/ckd_alloc.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fsg_model.h>

namespace tamsel {

struct PocketSphinxApi {
    decltype(&::ps_args) args;
    decltype(&::ps_init) init;
    decltype(&::ps_free) free;
    decltype(&::ps_add_word) addWord;
    decltype(&::ps_lookup_word) lookupWord;
    decltype(&::ps_set_jsgf_string) setJsgfString;
    decltype(&::ps_set_search) setSearch;
    decltype(&::ps_set_fsg) setFsg;
    decltype(&::ps_get_logmath) getLogmath;
    decltype(&::logmath_ln_to_log) lnToLog;
    decltype(&::ps_get_config) getConfig;
    decltype(&::cmd_ln_float_r) cmdLnFloat;
    decltype(&::cmd_ln_set_float_r) cmdLnSetFloat;
    decltype(&::glist_free) glistFree;
    decltype(&::ps_start_stream) startStream;
    decltype(&::ps_start_utt) startUtt;
    decltype(&::ps_process_raw) processRaw;
    decltype(&::ps_end_utt) endUtt;
    decltype(&::ps_get_hyp) getHyp;
    decltype(&::ps_seg_iter) segIter;
    decltype(&::ps_seg_next) segNext;
    decltype(&::ps_seg_word) segWord;
    decltype(&::ps_seg_frames) segFrames;
    decltype(&::ps_seg_prob) segProb;
    decltype(&::cmd_ln_init) cmdLnInit;
    decltype(&::cmd_ln_free_r) cmdLnFree;
    decltype(&::err_set_logfp) errSetLogfp;
    decltype(&::ckd_free) ckdFree;
    decltype(&::fsg_model_init) fsgModelInit;
    decltype(&::fsg_model_word_add) fsgModelWordAdd;
    decltype(&::fsg_model_trans_add) fsgModelTransAdd;
    decltype(&::fsg_model_null_trans_add) fsgModelNullTransAdd;
    decltype(&::fsg_model_null_trans_closure) fsgModelNullTransClosure;
    decltype(&::fsg_model_free) fsgModelFree;
    // The model's own frame scorer and its release, which the engine keeps
    // internal but exports: null where it does not, and the scoring that
    // needs them (pocketsphinxscoring.h) is then not installed.
    void* ptmFrameEval;
    void* ptmFree;
};

// The engine's functions; null (with the reason) when its libraries cannot
// be loaded. Loads them on the first call; later calls are free.
const PocketSphinxApi* pocketSphinx(QString* why = nullptr);

}  // namespace tamsel
