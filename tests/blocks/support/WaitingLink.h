#pragma once
// The document's link as the editors see it, waiting or not as the test says, installed for as
// long as it lives.
#include "CHeldRelease.h"
#include "ILinkSteps.h"

struct WaitingLink : ILinkSteps
{
    WaitingLink() { CHeldRelease::SetLink(this); }
    ~WaitingLink() override { CHeldRelease::ForgetLink(this); }
    WaitingLink(const WaitingLink&) = delete;
    WaitingLink& operator=(const WaitingLink&) = delete;

    bool IsWaiting() const override { return waiting; }
    void AwaitAnswer() override {}

    bool waiting = false;
};
