#pragma once
#include "CUndoStep.h"

#include <list>
#include <memory>

class CDeviceMan;
class IUnitDocument;

// An undo or a redo history: steps of saved records, oldest first. An edit opens a step,
// records the old contents of the records it changes and closes it; brackets nest, inner
// ones adding to the open step. Replaying the newest step writes its records back while
// the opposite history records what they held, so undo and redo mirror each other.
class CUndoHistory
{
public:
    // maxSteps -1 or 0: no limit. The limit is shared by all histories.
    CUndoHistory(IUnitDocument* document, int maxSteps);
    virtual ~CUndoHistory();
    CUndoHistory(const CUndoHistory&) = delete;
    CUndoHistory& operator=(const CUndoHistory&) = delete;

    void RemoveAll();

    // mode 0 opens a new recording step, mode 1 reopens the newest step for replay. Returns
    // the step, or null when a step is already open (the bracket then nests in it).
    CUndoStep* BeginStep(int mode, CDeviceMan* unit, int index, int type, int kind);
    // Closes the outermost bracket; a replayed step is deleted then.
    int EndStep();
    // Writes the newest step back and records the replaced contents into opposite. TRUE when
    // a step was replayed.
    BOOL Replay(CUndoHistory* opposite);
    // Drops the newest step (closed), as when the edit it recorded was taken back whole.
    void DiscardNewestStep();

    int GetStepCount() const { return static_cast<int>(m_steps.size()); }
    bool IsEmpty() const { return m_steps.empty(); }
    BOOL IsOpen() const { return m_open; }
    int GetMode() const { return m_mode; }
    CUndoStep* GetNewestStep() const { return m_steps.empty() ? nullptr : m_steps.back().get(); }
    IUnitDocument* GetDocument() const { return m_document; }

    static int GetStepLimit() { return s_stepLimit; }

private:
    void ReplayStep(CUndoStep& saved, CUndoStep& redo);
    void ReplayWithoutEditor(CDeviceMan* unit, CUndoStep& saved, CUndoStep& redo);

    std::list<std::unique_ptr<CUndoStep>> m_steps;
    int m_mode = 0;
    BOOL m_open = FALSE;
    int m_nesting = 0;
    IUnitDocument* m_document;

    static int s_stepLimit;
};
