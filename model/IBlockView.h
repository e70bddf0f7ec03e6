#pragma once
#include <cstdint>

// A view open on a block, as its block manager sees it: the manager only sends it messages.
// The view enters itself into its manager's list when created and leaves when destroyed.
class IBlockView
{
public:
    virtual ~IBlockView() = default;
    virtual std::intptr_t SendMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
    // The manager is being destroyed while the view is still open: the view must forget it.
    virtual void OnManagerDestroyed() {}
};
