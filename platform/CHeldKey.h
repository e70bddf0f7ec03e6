#pragma once
#include <functional>

// One key held down on a control, as the desktop delivers it. An X server repeats a held key as
// a release and a press that carry the same time stamp; the toolkit marks the pair as a repeat
// only when the press has already reached it as it reads the release, which on a busy machine it
// often has not. A control that took the unmarked release as the key going up would close the
// gesture's undo step in the middle of the hold, and the unmarked press would open another; one
// that read the late press of a pair after the real release would step once more.
// So a release counts as letting go only when the desktop does not say the key is still down,
// and a press carrying the time stamp of that key's last release is a repeat, marked or not,
// where the desktop could tell the key's state (a desktop that cannot leaves it to the mark).
class CHeldKey
{
public:
    enum class State { Down, Up, Unknown };
    // The desktop's word on whether the key with that native code is down now.
    static std::function<State(unsigned nativeCode)>& StateReader();

    // A press of key: true when it only repeats the key held, or held until a moment ago.
    bool IsRepeatPress(int key, unsigned long time, bool markedRepeat) const;
    // A release of key: true when the key went up; false when the release only stands for a
    // repeat (marked so, or the key is still down).
    bool IsLetGo(int key, unsigned nativeCode, unsigned long time, bool markedRepeat);

private:
    int m_lastReleasedKey = 0;
    unsigned long m_lastReleaseTime = 0;
    bool m_stateKnown = false; // the desktop told the key's state at that release
};
