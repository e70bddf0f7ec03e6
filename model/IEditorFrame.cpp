/*
 * Holds the one installed editor frame in a file-local pointer; installing a frame returns the
 * previous one, or null.
 */
#include "IEditorFrame.h"

namespace {
IEditorFrame* g_editorFrame = nullptr;
} // namespace

IEditorFrame* GetEditorFrame()
{
    return g_editorFrame;
}

IEditorFrame* SetEditorFrame(IEditorFrame* frame)
{
    IEditorFrame* previous = g_editorFrame;
    g_editorFrame = frame;
    return previous;
}
