#pragma once
// The word check of an utterance in loud noise, decoded again by a few more
// decoders, each on the same samples less the first few: the decoders cut
// the speech into 10 ms frames, and in loud noise whether a rival wins a
// word's place can turn on where those frames fall. Each member is a decoder
// set up as the word check's (createCheckDecoder), made once and kept (begun
// in the background at the first hypothesis heard in loud noise, so that a
// say window in a quiet room never holds them); each
// decodes on a thread of its own, so the members together take about as long
// as one decode where the machine has the cores.
//
// A member's vote is its path alone (which words it heard as rivals, and
// where), never a score set against another decoder's, so its decoder scores
// only the senones its search has active, measured as the engine measures
// them: from the best of those. The check's own decoder measures its scores
// from a reference the grammar's and the loop's share (Settings::
// scoreEverySenone, pocketsphinxscoring.h); against it a member's are shifted
// alike for every path in a frame, but where a far codeword meets the
// engine's floor. Every vote and verdict of the sentence benchmark's 528
// trials in noise 10 dB below the speech, and of its 528 at 15 dB, stayed the
// same when the members were measured against decoders scoring every senone,
// and so do the members' paths on the people's recordings
// (CheckCommitteeTest); a member's decode costs well under half as much.
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include <QString>

#include "media/pocketsphinxdecoder.h"

namespace tamsel {

// What one decode of a phrase's word check found.
struct CheckDecode {
    int phrase = -1;  // the phrase checked; -1: none decoded
    bool found = false;
    QString path;
    std::vector<DecodedSegment> segments;
};

class CheckCommittee {
public:
    CheckCommittee() = default;
    ~CheckCommittee();  // waits for the decodes in hand
    CheckCommittee(const CheckCommittee&) = delete;
    CheckCommittee& operator=(const CheckCommittee&) = delete;

    // Makes `members` decoders (none for 0), or takes those prepare() was
    // making; false with the reason in *error.
    bool create(const AcousticModel& model, int members, QString* error);
    // Begins making `members` decoders on a thread of its own, unless they
    // are made or being made; create() takes them.
    void prepare(const AcousticModel& model, int members);
    int size() const { return int(m_members.size()); }
    // The niceness each member's decode adds to its thread (0: none), so
    // that the decodes beside them run first where they share the cores.
    void setGiveWay(int niceness) { m_giveWay = niceness; }
    // The samples member `member` of `members` drops from the utterance's
    // start: its frames fall that far into the check's own, the members'
    // evenly spread over a frame.
    static size_t shiftOf(int member, int members);

    // decode(member, its decoder, the input less the member's first samples),
    // on a thread of its own for each member; it returns what it found.
    using Decode = std::function<CheckDecode(int, SphinxDecoder&, const std::vector<int16_t>&)>;
    void start(std::shared_ptr<const std::vector<int16_t>> input, const Decode& decode);
    // The same, each member on an input of its own, whole (inputs[member]).
    using Inputs = std::vector<std::shared_ptr<const std::vector<int16_t>>>;
    void startEach(const Inputs& inputs, const Decode& decode);
    // Waits for the decodes started; each member's last decode.
    const std::vector<CheckDecode>& results();
    // Drops the last decodes' results (a new grammar numbers its phrases anew).
    void forget();
    // The phrase the last decodes checked (-1: none).
    int phrase();

private:
    struct Member {
        std::unique_ptr<SphinxDecoder> decoder;
        std::future<CheckDecode> decode;
    };
    struct Made {
        std::vector<Member> members;
        QString error;  // when none could be made
    };
    static Made make(const AcousticModel& model, int members);
    void wait();

    std::vector<Member> m_members;
    std::vector<CheckDecode> m_results;
    std::future<Made> m_making;  // prepare()'s, for m_makingCount members
    int m_makingCount = 0;
    int m_giveWay = 0;
};

}  // namespace tamsel
