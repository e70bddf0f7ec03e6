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
    // The wait cursor over the program while undo or redo writes a step back or a paste
    // applies clipboard data.
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
    // The document has an open link to the unit.
    virtual BOOL IsConnected() const { return FALSE; }
    // The connection procedure is receiving the whole setup from the unit (bulk receive):
    // no editor may open on data that is being replaced.
    virtual BOOL IsReceivingFromUnit() const { return FALSE; }
    // A session with the unit runs (the link is open and the unit answered).
    virtual BOOL IsOnline() const { return FALSE; }
    // Reads the unit's feedback-suppressor status now; its top byte, 0 when the read fails.
    virtual int ReadFbsStatus() { return 0; }
    // The user level (0 operator, 2 administrator) and the rights the security settings
    // grant to it (CMiraDoc.h says which command asks which).
    static constexpr int kOperator = 0;
    static constexpr int kAdministrator = 2;
    virtual int GetUserLevel() const { return 0; }
    virtual BOOL CanChangeUnitConfiguration() const { return FALSE; }
    virtual BOOL CanChangeXoverCombination() const { return FALSE; }
    virtual BOOL CanChangeStereoLink() const { return FALSE; }
    virtual BOOL CanEditNames() const { return FALSE; }
    virtual BOOL CanEditNomAttenuation() const { return FALSE; }
    // memory 0-15 (Memory 1-16).
    virtual BOOL CanStoreMemory(int) const { return FALSE; }
};

// The document's wait cursor for one scope, however the scope ends; nothing without a document.
class DocumentWaitCursor
{
public:
    explicit DocumentWaitCursor(IUnitDocument* document) : m_document(document)
    {
        if (m_document)
            m_document->BeginWaitCursor();
    }
    ~DocumentWaitCursor()
    {
        if (m_document)
            m_document->EndWaitCursor();
    }
    DocumentWaitCursor(const DocumentWaitCursor&) = delete;
    DocumentWaitCursor& operator=(const DocumentWaitCursor&) = delete;

private:
    IUnitDocument* m_document;
};
