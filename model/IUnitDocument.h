#pragma once
#include "CArchive.h"
#include "WinTypes.h"

#include <cstdint>

class CUndoHistory;

// What a unit and its parameter store need of the document that owns them. The document
// (CMiraDoc) implements it; the model is tested with a recording fake. It is also what an
// archive carries as its document, so that units read from a file find their owner.
class IUnitDocument : public IArchiveDocument
{
public:
    ~IUnitDocument() override = default;
    virtual void SetModifiedFlag(BOOL modified) = 0;
    // Sends a message to every view of the document.
    virtual void SendToViews(unsigned, std::uintptr_t, std::intptr_t) {}
    // The document's undo and redo histories; null while it has none.
    virtual CUndoHistory* GetUndoHistory() { return nullptr; }
    virtual CUndoHistory* GetRedoHistory() { return nullptr; }
};
