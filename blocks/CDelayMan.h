#pragma once
#include "CWndMan.h"
#include "DelayUnits.h"
#include "IDelayChannels.h"
#include "IDelayInfo.h"
#include "Layout0853.h"

#include <memory>
#include <string>

// The output delay block: 0 to 32767 samples at 48 kHz and an on switch per output, in the
// records 638 + output. Delays of one link group stay inside the range the whole group can
// move within; every edit is copied to the stereo partner output.
class CDelayMan : public CWndMan, public IDelayChannels
{
    DECLARE_DYNAMIC(CDelayMan)
public:
    static constexpr int kChannels = 8;
    static constexpr int kFirstRecord = Layout0853::Delay(0);
    static constexpr int kUndoRecord = 0;
    static constexpr int kUndoGroup = 1;
    static constexpr int kUndoProtect = 2;
    static constexpr int kUndoOn = 10;
    static constexpr int kUndoDelay = 33;

    CDelayMan(CDataMan* store, int memory);
    void Configure(int memory);

    int GetOutputCount() const { return m_outputCount; }
    int GetDelay(int channel, int memory) const override;
    int GetDelayOn(int channel, int memory) const override;
    int GetGroup(int channel) const;
    int GetMinDelay(int channel) const override;
    int GetMaxDelay(int channel) const override;
    BOOL CanEdit(int channel) const override;
    BOOL IsChannelPresent(int channel) const;
    void SetDelay(int channel, int samples) override;
    void SetDelayOn(int channel, int on) override;
    // A column per output of the unit; records beyond them may still carry the delay type.
    int GetColumnCount() const override { return m_outputCount; }
    int GetColumnOutput(int channel) const override { return channel; }
    bool IsColumnPresent(int channel) const override { return channel < m_outputCount && IsChannelPresent(channel); }
    void CopyToPartner(int channel);
    void ApplyDelayRecord(int channel, int record, DWORD value);
    // Puts a saved record back into the store and sends what is pending.
    void PutRecord(int record, const ParamRecord& saved);
    BOOL IsPairLinked(int channel) const;
    static int GetPartner(int channel) { return channel >= 0 && channel < kChannels ? channel ^ 1 : -1; }

    std::string GetTimeText(int channel, int memory) const;
    std::string GetDistanceText(int channel, int memory) const;
    // The block's own interface for plug-ins.
    IDelayInfo* GetDelayInfo();
    // The Options command of the delay editors: stores the options and refreshes the texts.
    void ApplyOptions(const DelayUnits::Options& options);
    // 0.021, 1, 10 or 100 ms.
    static DelaySteps& Steps();

    void SetElementGroup(int index, int type, int group, BOOL linked) override;
    void GetGroupRange(int group, int* min, int* max) override;
    void SetGroupRange(int group, int min, int max) override;
    BOOL ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records) override;
    void PrintHeader(CPageWriter* writer) override;
    void PrintRow(CPageWriter* writer, int channel, int memory) override;
    void OnGroupChanged(int index, int oldGroup, BOOL oldLinked, int newGroup) override;
    void OnRecordChanged(int index, int record, const ParamRecord* rec, int kind) override;
    BOOL ResetElement(int index, int type) override;

private:
    struct Channel
    {
        int record = -1;
        int span = 0;
        int absent = 1;
        int minimum = 0;
        int maximum = 32767;
    };
    bool IsChannel(int channel) const { return channel >= 0 && channel < kChannels; }
    bool IsLinkedRecord(int record) const;
    void RecomputeGroupRange(int group);

    int m_memory;
    int m_outputCount = 0;
    Channel m_channels[kChannels];
    std::unique_ptr<IDelayInfo> m_delayInfo;
};
