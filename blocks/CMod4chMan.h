#pragma once
#include "CModCardMan.h"
#include "ILineSelectInfo.h"

#include <memory>

// The line-select cards: module code 3 (MIX ALL or SELECT of four lines) and module code 10
// (a digital card that always selects one line).
class CMod4chMan : public CModCardMan
{
    DECLARE_DYNAMIC(CMod4chMan)
public:
    static constexpr int kUndoValue = 0;
    static constexpr int kUndoProtect = 2;
    static constexpr int kModeMixAll = 0;
    static constexpr int kModeSelect = 1;

    CMod4chMan(CDataMan* store, int memory, int moduleCode);
    int GetModuleCode() const { return m_moduleCode; }

    virtual int GetMode(int slot, int memory) const;
    virtual BOOL IsLineOn(int slot, int line, int memory) const;
    virtual void SetMode(int slot, int mode);
    virtual void ClickLine(int slot, int line);
    virtual void ToggleLine(int slot, int line);
    virtual void SelectLine(int slot, int line);
    BOOL CanEdit(int slot) const;
    // The card's own interface for plug-ins.
    ILineSelectInfo* GetLineSelectInfo();

    BOOL ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records) override;
    void PrintRow(CPageWriter* writer, int slot, int memory) override;
    void OnRecordChanged(int index, int record, const ParamRecord* rec, int kind) override;
    BOOL ResetElement(int index, int type) override;

private:
    bool IsSlot(int slot) const { return slot >= 0 && slot < 6; }
    void Write(int record, DWORD value);

    int m_moduleCode;
    std::unique_ptr<ILineSelectInfo> m_cardInfo;
};
