#pragma once
// The role play of a page window, from the press on its Role Play object to
// its end. The page window begins it and may stop it (Esc, the window's Exit,
// another page, the window going); the speaking windows that run it look at
// the stop before each line and end it. It also keeps the character the
// learner plays, which the author's Shift+Alt click gives a script line.
//
// Invariants: a stop asks only while a role play runs; a new one forgets a
// stop asked for before; ending it leaves nothing to stop.
#include <cstdint>

namespace tamsel {

class RolePlayRun {
public:
    // A press on a Role Play object (its character, from the object).
    void begin(int learnerRole) {
        m_active = true;
        m_stopRequested = false;
        this->learnerRole = int16_t(learnerRole);
    }
    void stop() {
        if (m_active) m_stopRequested = true;
    }
    // A choice in the start dialog: what follows is a new pass.
    void clearStop() { m_stopRequested = false; }
    void end() {
        m_active = false;
        m_stopRequested = false;
    }
    bool active() const { return m_active; }
    bool stopRequested() const { return m_stopRequested; }

    // The character the learner plays: the Role Play object's, the start
    // dialog's choice (-1: every line), or the author's F1..F3.
    int16_t learnerRole = 0;

private:
    bool m_active = false;
    bool m_stopRequested = false;
};

}  // namespace tamsel
