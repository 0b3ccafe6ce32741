/*
 * Runs a check on several decoders at once, one thread for each, and gathers what they found. The
 * decoders come from create(), which takes over the set prepare() began in the background if its
 * count fits. start() or startEach() then launches the decodes, and wait() moves their results
 * into m_results; the calls that reuse decoders or read results go through it first.
 */
#include "media/checkcommittee.h"

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#endif

#include <algorithm>

#include "media/recognizerdecoders.h"
#include "media/speechendpointer.h"

namespace tamsel {

namespace {

// Lowers the calling thread's priority by `niceness` (Linux: each thread has
// a niceness of its own; a thread never raises it again, so only a thread
// that ends after its decode calls this).
void giveWay(int niceness) {
#ifdef __linux__
    if (niceness <= 0) return;
    const id_t thread = id_t(::syscall(SYS_gettid));
    // getpriority() may rightly return -1, so only errno tells a failure, and it has to be cleared
    // beforehand. The sum is capped at 19, the weakest priority: 15 lowered by 10 gives 19.
    errno = 0;
    const int now = ::getpriority(PRIO_PROCESS, thread);
    if (errno == 0) ::setpriority(PRIO_PROCESS, thread, std::min(now + niceness, 19));
#else
    (void)niceness;
#endif
}

}  // namespace

CheckCommittee::~CheckCommittee() {
    wait();
    if (m_making.valid()) m_making.wait();
}

CheckCommittee::Made CheckCommittee::make(const AcousticModel& model, int members) {
    Made made;
    for (int i = 0; i < members; ++i) {
        std::unique_ptr<SphinxDecoder> decoder =
            createCheckDecoder(model, SenoneScoring::Active, &made.error);
        if (!decoder) {
            made.members.clear();
            return made;
        }
        made.members.push_back({std::move(decoder), {}});
    }
    return made;
}

void CheckCommittee::prepare(const AcousticModel& model, int members) {
    if (members <= 0 || size() == members || (m_making.valid() && m_makingCount == members)) return;
    if (m_making.valid()) m_making.wait();  // made for another count: left unused
    m_makingCount = members;
    m_making = std::async(std::launch::async, [model, members] { return make(model, members); });
}

bool CheckCommittee::create(const AcousticModel& model, int members, QString* error) {
    wait();
    m_members.clear();
    m_results.clear();
    Made made;
    // get() leaves m_making invalid, so the wait further down only concerns a set made for another
    // count, which is then dropped.
    if (m_making.valid() && m_makingCount == members)
        made = m_making.get();
    else
        made = make(model, members);
    if (m_making.valid()) m_making.wait();
    m_making = {};
    if (int(made.members.size()) != members) {
        if (error) *error = made.error;
        return false;
    }
    m_members = std::move(made.members);
    m_results.resize(m_members.size());
    return true;
}

// With 3 members and a frame of 160 samples the shifts are 40, 80 and 120: dividing by members + 1
// leaves out 0 and a whole frame, where the frames would fall as in the unshifted input.
size_t CheckCommittee::shiftOf(int member, int members) {
    return size_t(SpeechEndpointer::kFrameSamples) * size_t(member + 1) / size_t(members + 1);
}

void CheckCommittee::start(std::shared_ptr<const std::vector<int16_t>> input, const Decode& decode) {
    wait();
    const int count = size();
    for (int i = 0; i < count; ++i) {
        m_results[size_t(i)] = {};
        SphinxDecoder* decoder = m_members[size_t(i)].decoder.get();
        const size_t shift = std::min(shiftOf(i, count), input->size());
        m_members[size_t(i)].decode =
            std::async(std::launch::async, [decode, decoder, input, shift, i, nice = m_giveWay] {
                giveWay(nice);
                const std::vector<int16_t> shifted(input->begin() + qsizetype(shift), input->end());
                return decode(i, *decoder, shifted);
            });
    }
}

void CheckCommittee::startEach(const Inputs& inputs, const Decode& decode) {
    wait();
    for (size_t i = 0; i < m_members.size(); ++i) {
        m_results[i] = {};
        // A member without an input keeps the empty result, phrase -1.
        if (i >= inputs.size() || !inputs[i]) continue;
        SphinxDecoder* decoder = m_members[i].decoder.get();
        m_members[i].decode =
            std::async(std::launch::async, [decode, decoder, input = inputs[i], i, nice = m_giveWay] {
                giveWay(nice);
                return decode(int(i), *decoder, *input);
            });
    }
}

void CheckCommittee::wait() {
    // get() empties the future, so each result is taken over once and a second wait() returns at
    // once.
    for (size_t i = 0; i < m_members.size(); ++i)
        if (m_members[i].decode.valid()) m_results[i] = m_members[i].decode.get();
}

const std::vector<CheckDecode>& CheckCommittee::results() {
    wait();
    return m_results;
}

void CheckCommittee::forget() {
    // Waited for first, or a decode still running would put its old result back later.
    wait();
    for (CheckDecode& r : m_results) r = {};
}

int CheckCommittee::phrase() {
    wait();
    return m_results.empty() ? -1 : m_results.front().phrase;
}

}  // namespace tamsel
