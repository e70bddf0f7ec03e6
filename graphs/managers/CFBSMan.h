#pragma once
// The block manager of the unit-wide feedback suppressor: the control word (DYNAMIC mode, the
// AUTO:DYNAMIC split and the command byte) in record 650 and the twelve filters the unit sets,
// in records 651 + 4f.
#include "CEQMan.h"
#include "Layout0853.h"

class CFBSMan : public CEQMan {
    DECLARE_DYNAMIC(CFBSMan)
public:
    static constexpr int kControlRecord = Layout0853::kFbsControl;
    enum Command { CMD_NONE = 0, CMD_START_AUTO = 1, CMD_STOP_AUTO = 2, CMD_CLEAR_DYNAMIC = 3, CMD_CLEAR_AUTO = 4 };

    CFBSMan(CDataMan* store, int memory);

    using CEQMan::Configure;
    // Binds the twelve filter records of block 0.
    virtual BOOL Configure(int memory);
    CCurveSet* CreateCurveSet() override;
    BOOL CanMove() const override { return FALSE; }
    std::string GetTitle() const override { return "FBS"; }
    BOOL CanEditControl() const;

    int GetDynamicMode(int memory) const;
    int GetSplit(int memory) const;
    // Row 0 the DYNAMIC mode ("On"/"Off"), row 1 the split ("7 : 5"); empty otherwise.
    std::string GetSettingText(int row, int memory) const;
    void SetDynamicMode(int on);
    void SetSplit(int split);
    // Sends a command to the unit now; the word left pending holds no command again.
    void SendCommand(int command);

    BOOL ResetElement(int index, int type) override;
    BOOL PasteElement(int index, int type, CArchive& ar, int kind) override;
    BOOL ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records) override;
    // Print variant 0: the summary cells; otherwise the filter table.
    void PrintTitle(CPageWriter* writer) override;
    void PrintHeader(CPageWriter* writer) override;
    void PrintRow(CPageWriter* writer, int row, int memory) override;
    int PrintRows(CPageWriter* writer, int memory) override;

private:
    DWORD ControlWord(int memory) const;
    void WriteControlWord(DWORD value);
};
