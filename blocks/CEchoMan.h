#pragma once
#include "CWndMan.h"
#include "IEchoBlockInfo.h"
#include "Layout0853.h"

#include <memory>
#include <string>

// The echo effect: output gain, feedback ratio and delay, pre-delay, a low-pass filter in the
// feedback path and an on/off switch, in the four records 646-649 of the shown memory.
class CEchoMan : public CWndMan
{
    DECLARE_DYNAMIC(CEchoMan)
public:
    static constexpr int kFirstRecord = Layout0853::kEcho;
    static constexpr int kRecords = 4;
    // Undo codes, one per field.
    static constexpr int kUndoReset = 0;
    static constexpr int kUndoProtect = 2;
    static constexpr int kUndoGain = 4;
    static constexpr int kUndoRatio = 5;
    static constexpr int kUndoFeedbackDelay = 6;
    static constexpr int kUndoPreDelay = 7;
    static constexpr int kUndoLpfFrequency = 8;
    static constexpr int kUndoLpfQ = 9;
    static constexpr int kUndoOnOff = 10;
    // Field bits of UM_ECHOCHANGED.
    static constexpr int kChangedGain = 1;
    static constexpr int kChangedRatio = 2;
    static constexpr int kChangedFeedbackDelay = 4;
    static constexpr int kChangedPreDelay = 8;
    static constexpr int kChangedFilter = 16;
    static constexpr int kPrintRows = 7;

    CEchoMan(CDataMan* store, int ignored);

    virtual void Configure() {}
    virtual void SetOutputGain(int tenthsDb);
    virtual void SetFeedbackRatio(int ratio);
    virtual void SetFeedbackDelay(double ms);
    virtual void SetPreDelay(double ms);
    virtual void SetLpfFrequency(float hz);
    virtual void SetLpfQIndex(int index);
    // Takes the state the view showed before the click and stores its opposite.
    virtual void ToggleOnOff(int shownState);

    int GetOutputGain(int memory) const;
    int GetFeedbackRatio(int memory) const;
    int GetFeedbackDelay(int memory) const;
    int GetPreDelay(int memory) const;
    float GetLpfFrequency(int memory) const;
    int GetLpfQIndex(int memory) const;
    int GetOnOff(int memory) const;
    static std::string FormatDelay(int samples);
    // kind 0-6: gain, ratio, feedback delay, pre-delay, LPF frequency, LPF Q, on/off.
    std::string GetValueText(int kind, int memory) const;
    BOOL CanEdit() const;
    static int MsToSamples(double ms);
    static double QValue(int index);
    // The block's own interface for plug-ins.
    IEchoBlockInfo* GetEchoBlockInfo();

    BOOL ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records) override;
    void PrintTitle(CPageWriter* writer) override;
    void PrintRow(CPageWriter* writer, int row, int memory) override;
    void WriteValues(int index, int record, const CParamGroup* group, int kind) override;
    BOOL ResetElement(int index, int type) override;

private:
    struct Words
    {
        DWORD w[kRecords];
    };
    Words Read(int memory) const;
    // Records the step, writes the four words and tells the views.
    void Store(const Words& words, int code, int changedBit);
    void WriteWords(const Words& words);

    std::unique_ptr<IEchoBlockInfo> m_echoInfo;
};
