#pragma once
#include <functional>

class ILinkSteps;

// The release of a gesture (a fader drag, a held spin, a point or handle dragged on a graph),
// held back while the owner answers one of its steps: the answer may open a window (the link's
// error window) that ends the gesture, and the step it answers still belongs to the gesture,
// whose undo step the release closes.
//
// While the owner answers, the link waits for the unit and its windows turn the event loop. No
// gesture starts a step meanwhile: a repeat timer, a mouse move or a held key delivered there
// waits until the step out has ended (AnyAsking). Nor does one start while the link itself waits
// (a poll's windows, a connection's), and a step first lets the link finish what it has out: a
// step must not go into the store while the link waits for a unit that has fallen silent, where
// its send would wait behind the poll's request and be lost with it.
class CHeldRelease
{
public:
    // A step of this gesture is out to the owner and not yet answered.
    bool IsAsking() const { return m_asking; }
    // A step of any gesture is out, or the link waits further down the stack.
    static bool AnyAsking();
    // The link that the steps wait for; ForgetLink(link) before it goes.
    static void SetLink(ILinkSteps* link);
    static void ForgetLink(const ILinkSteps* link);
    // Waits for the request the link has out, then runs ask (the step) unless the gesture was
    // released meanwhile (a window of the link ended it: its step is not taken), and then a
    // release that came meanwhile. alive says whether the gesture's widget is still there: false
    // when it went while the link or the owner answered, and nothing of this object is touched
    // then. Returns alive() at the end.
    bool Ask(const std::function<bool()>& alive, const std::function<void()>& ask, const std::function<void()>& release);
    // Releases now, or once the step that is out has been answered.
    void Release(const std::function<void()>& release);

private:
    bool m_asking = false;
    bool m_releaseDue = false;
};
