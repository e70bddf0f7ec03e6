/*
 * IsLetGo records each release's key and time stamp; IsRepeatPress matches the next press against
 * them, trusting the stamp only when the desktop told the key's state at that release.
 */
#include "CHeldKey.h"

std::function<CHeldKey::State(unsigned)>& CHeldKey::StateReader()
{
    // Until a reader is installed, every state is Unknown and only the mark counts.
    static std::function<State(unsigned)> read = [](unsigned) { return State::Unknown; };
    return read;
}

bool CHeldKey::IsRepeatPress(int key, unsigned long time, bool markedRepeat) const
{
    return markedRepeat || (m_stateKnown && key == m_lastReleasedKey && time == m_lastReleaseTime);
}

bool CHeldKey::IsLetGo(int key, unsigned nativeCode, unsigned long time, bool markedRepeat)
{
    m_lastReleasedKey = key;
    m_lastReleaseTime = time;
    m_stateKnown = false;
    if (markedRepeat)
        return false;
    const State state = StateReader()(nativeCode);
    m_stateKnown = state != State::Unknown;
    return state != State::Down;
}
