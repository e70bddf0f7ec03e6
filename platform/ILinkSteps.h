#pragma once

// The link to the unit, as what starts steps of its own sees it (a fader, a spin, a graph's
// drag, a timer). The application installs its document (CHeldRelease::SetLink); without one
// there is nothing to wait for.
class ILinkSteps
{
public:
    virtual ~ILinkSteps() = default;

    // The link waits further down the stack (a step of its own, a wait loop of a connection
    // or a transfer) and turns the event loop meanwhile: no other step may start until it has
    // ended.
    virtual bool IsWaiting() const = 0;
    // Runs the link until the request it has out (a poll's) has been answered, or the unit
    // given up under the link's windows, so that the next step starts with the link free.
    virtual void AwaitAnswer() = 0;
};
