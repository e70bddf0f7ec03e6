#pragma once
#include "CArchive.h"
#include "CMemFile.h"

#include <memory>
#include <vector>

class CDeviceMan;
class IArchiveDocument;

// One undo or redo step: the change-record stream of the records an edit touched, with the
// element it concerns, so that a replay can open the right editor first.
class CUndoStep
{
public:
    CUndoStep(CDeviceMan* unit, int index, int type, int kind);
    ~CUndoStep();
    CUndoStep(const CUndoStep&) = delete;
    CUndoStep& operator=(const CUndoStep&) = delete;

    CDeviceMan* GetUnit() const { return m_unit; }
    int GetIndex() const { return m_index; }
    int GetType() const { return m_type; }
    int GetKind() const { return m_kind; }
    BOOL IsWholeUnit() const { return m_wholeUnit; }
    void SetWholeUnit(BOOL wholeUnit) { m_wholeUnit = wholeUnit; }

    // The archive the step records into (storing) or is replayed from (loading); null when closed.
    CArchive* GetArchive() const { return m_archive.get(); }
    // The recorded change-record stream.
    const std::vector<BYTE>& GetBytes() const { return m_file->Bytes(); }
    const std::vector<int>& GetIndexList() const { return m_indexList; }
    void AppendIndex(int record) { m_indexList.push_back(record); }
    void CopyIndexList(const std::vector<int>& list) { m_indexList = list; }

    // Rewinds the recorded stream and opens a loading archive on it.
    void ReopenForReading(IArchiveDocument* document);
    void CloseArchive();

private:
    CDeviceMan* m_unit;
    int m_index;
    int m_type;
    int m_kind;
    BOOL m_wholeUnit = FALSE;
    std::unique_ptr<CMemFile> m_file;
    std::unique_ptr<CArchive> m_archive;
    std::vector<int> m_indexList;
};
