/*
 * Holds the one installed clipboard in a file-local pointer; installing returns the one it
 * replaced.
 */
#include "IClipboard.h"

namespace {
IClipboard* s_clipboard = nullptr;
}

IClipboard* GetClipboard()
{
    return s_clipboard;
}

IClipboard* SetClipboard(IClipboard* clipboard)
{
    IClipboard* previous = s_clipboard;
    s_clipboard = clipboard;
    return previous;
}
