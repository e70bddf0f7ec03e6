/*
 * Holds back a gesture's release while its step is out: Ask marks the gesture as asking, waits for
 * the link, runs the step, then any release that Release deferred meanwhile, while a file-wide
 * counter tells every gesture that a step is out.
 */
#include "CHeldRelease.h"
#include "ILinkSteps.h"

namespace {
int g_stepsOut = 0;
ILinkSteps* g_link = nullptr;

// Counts a step out for as long as its owner answers, however the answer ends.
struct StepOut
{
    StepOut() { ++g_stepsOut; }
    ~StepOut() { --g_stepsOut; }
    StepOut(const StepOut&) = delete;
    StepOut& operator=(const StepOut&) = delete;
};
} // namespace

bool CHeldRelease::AnyAsking() { return g_stepsOut > 0 || (g_link && g_link->IsWaiting()); }

void CHeldRelease::SetLink(ILinkSteps* link) { g_link = link; }

void CHeldRelease::ForgetLink(const ILinkSteps* link)
{
    if (g_link == link)
        g_link = nullptr;
}

bool CHeldRelease::Ask(const std::function<bool()>& alive, const std::function<void()>& ask,
                       const std::function<void()>& release)
{
    // Only the outermost of nested Ask calls clears m_asking and runs the deferred release.
    const bool outer = !m_asking;
    m_asking = true;
    {
        const StepOut out;
        if (g_link)
            g_link->AwaitAnswer();
        // Returning here touches no member, since the widget may have gone while the link
        // answered.
        if (!alive())
            return false;
        if (!m_releaseDue)
            ask();
    }
    if (!alive())
        return false;
    if (!outer)
        return true;
    m_asking = false;
    if (m_releaseDue) {
        m_releaseDue = false;
        release();
    }
    return alive();
}

void CHeldRelease::Release(const std::function<void()>& release)
{
    if (m_asking)
        m_releaseDue = true;
    else
        release();
}
