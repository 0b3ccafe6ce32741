/*
 * Fills a table of function pointers from the speech engine's shared library and hands callers a
 * read-only pointer to it. The first request opens the library and looks up each name; the
 * outcome, table or failure text, is kept in a function-local static and reused. Required
 * functions decide whether the engine counts as available, while the two scorer functions may be
 * absent.
 */
#include "media/pocketsphinxlibrary.h"

#include "platform/dynamiclibrary.h"
#include "platform/logger.h"

namespace tamsel {

namespace {

struct Loaded {
    // Value-initialised, so an entry that no lookup fills is null and not garbage.
    PocketSphinxApi api{};
    bool ok = false;
    QString why;
};

Loaded load() {
    Loaded l;
    QString error;
    // By its run-time name first, the development link as a fallback; the
    // engine pulls in its base library as a dependency.
    void* handle = DynamicLibrary::open({"libpocketsphinx.so.3", "libpocketsphinx.so"}, &error);
    if (!handle) {
        l.why = QStringLiteral("The speech engine is not installed (Debian package \"libpocketsphinx3\").");
        // The loader's own error goes to the log only; the caller gets the package hint in why.
        logWarning(QStringLiteral("speech engine: %1").arg(error));
        return l;
    }
    PocketSphinxApi& a = l.api;
    DynamicLibrary::Resolver resolve(handle);
    resolve("ps_args", &a.args);
    resolve("ps_init", &a.init);
    resolve("ps_free", &a.free);
    resolve("ps_add_word", &a.addWord);
    resolve("ps_lookup_word", &a.lookupWord);
    resolve("ps_set_jsgf_string", &a.setJsgfString);
    resolve("ps_set_search", &a.setSearch);
    resolve("ps_set_fsg", &a.setFsg);
    resolve("ps_get_logmath", &a.getLogmath);
    resolve("logmath_ln_to_log", &a.lnToLog);
    resolve("ps_get_config", &a.getConfig);
    resolve("cmd_ln_float_r", &a.cmdLnFloat);
    resolve("cmd_ln_set_float_r", &a.cmdLnSetFloat);
    resolve("glist_free", &a.glistFree);
    resolve("ps_start_stream", &a.startStream);
    resolve("ps_start_utt", &a.startUtt);
    resolve("ps_process_raw", &a.processRaw);
    resolve("ps_end_utt", &a.endUtt);
    resolve("ps_get_hyp", &a.getHyp);
    resolve("ps_seg_iter", &a.segIter);
    resolve("ps_seg_next", &a.segNext);
    resolve("ps_seg_word", &a.segWord);
    resolve("ps_seg_frames", &a.segFrames);
    resolve("ps_seg_prob", &a.segProb);
    resolve("cmd_ln_init", &a.cmdLnInit);
    resolve("cmd_ln_free_r", &a.cmdLnFree);
    resolve("err_set_logfp", &a.errSetLogfp);
    resolve("ckd_free", &a.ckdFree);
    resolve("fsg_model_init", &a.fsgModelInit);
    resolve("fsg_model_word_add", &a.fsgModelWordAdd);
    resolve("fsg_model_trans_add", &a.fsgModelTransAdd);
    resolve("fsg_model_null_trans_add", &a.fsgModelNullTransAdd);
    resolve("fsg_model_null_trans_closure", &a.fsgModelNullTransClosure);
    resolve("fsg_model_free", &a.fsgModelFree);
    if (!resolve.missing().isEmpty()) {
        // A half-resolved table is never handed out.
        l.why = QStringLiteral("The installed speech engine lacks \"%1\".").arg(resolve.missing());
        logWarning(QStringLiteral("speech engine: %1").arg(l.why));
        return l;
    }
    // A second resolver keeps these lookups out of the check above: its missing() is not read, so
    // an engine without them still loads.
    DynamicLibrary::Resolver optional(handle);
    optional("ptm_mgau_frame_eval", &a.ptmFrameEval);
    optional("ptm_mgau_free", &a.ptmFree);
    l.ok = true;
    return l;
}

}  // namespace

const PocketSphinxApi* pocketSphinx(QString* why) {
    // Initialised once, even with concurrent first callers. A failure is kept too, so an engine
    // installed later is found only after a restart.
    static const Loaded loaded = load();
    if (!loaded.ok) {
        if (why) *why = loaded.why;
        return nullptr;
    }
    // Points into the static, so callers may keep it but must not free it; why is left untouched
    // on success.
    return &loaded.api;
}

}  // namespace tamsel
