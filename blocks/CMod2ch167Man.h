#pragma once
#include "CModCardMan.h"

// The digital input card (module code 9): nothing to edit, it shows the status each input
// reports. Undo of an edit on it restores nothing (it keeps the base replay).
class CMod2ch167Man : public CModCardMan
{
    DECLARE_DYNAMIC(CMod2ch167Man)
public:
    CMod2ch167Man(CDataMan* store, int memory);
    void ClearCurrentInput() { m_lastInput = 0; }
    int GetLastInput() const { return m_lastInput; }

private:
    int m_lastInput = 0;
};
