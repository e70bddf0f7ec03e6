#pragma once
#include <cstdint>

// A view open on a block, as its block manager sees it: the manager only sends it messages.
// The view enters itself into its manager's list when created and leaves when destroyed.
class IBlockView
{
public:
    virtual ~IBlockView() = default;
    virtual std::intptr_t SendMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
    // The manager goes while the view is still open; told before anything of the manager is
    // freed. The editor pages close (CBlockView).
    virtual void OnManagerDestroyed() {}
};
