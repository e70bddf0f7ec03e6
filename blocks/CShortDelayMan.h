#pragma once
#include "CLevelNode.h"
#include "CWndMan.h"
#include "DelayUnits.h"
#include "IDelayChannels.h"
#include "IDelayInfo.h"
#include "Layout0853.h"

#include <memory>
#include <string>

// "Driver Alignment": the delays of the member outputs of one crossover group (up to four
// ways), in the same records 638 + output as the output delay block. It opens as the second
// page of the crossover editor.
class CShortDelayMan : public CWndMan, public IDelayChannels
{
    DECLARE_DYNAMIC(CShortDelayMan)
public:
    static constexpr int kMaxChannels = 4;
    static constexpr int kFirstRecord = Layout0853::Delay(0);
    static constexpr int kUndoPut = -2;
    static constexpr int kUndoDelay = 46;

    CShortDelayMan(CDataMan* store, int memory);
    void Configure(int head, int memory);

    int GetHead() const { return m_head; }
    int GetChannelCount() const { return m_channelCount; }
    // Channel i's response node, recomputed first; null for a member without a delay record.
    CCurveSet* GetCurveSet(int channel);
    void RefreshNodes() override;
    int GetRecord(int channel) const;
    int GetDelay(int channel, int memory) const override;
    int GetDelayOn(int channel, int memory) const override;
    void SetDelay(int channel, int samples) override;
    void SetDelayOn(int channel, int on) override;
    BOOL CanEdit(int channel) const override;
    BOOL IsChannelPresent(int channel) const;
    // A column per member output of the group, each free over the whole delay range.
    int GetColumnCount() const override { return m_channelCount; }
    int GetColumnOutput(int channel) const override { return m_head + channel; }
    bool IsColumnPresent(int channel) const override { return IsChannelPresent(channel); }
    int GetMinDelay(int) const override { return 0; }
    int GetMaxDelay(int) const override { return DelayUnits::kMaxSamples; }
    int FindChannel(int record) const;
    // Time and distance of an output of the group (the output index, not the channel).
    std::string GetTimeText(int output, int memory) const;
    std::string GetDistanceText(int output, int memory) const;
    // The block's own interface for plug-ins, the same as the output delays'.
    IDelayInfo* GetDelayInfo();
    // 0.021, 1, 2 or 5 ms.
    static DelaySteps& Steps();

    BOOL ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records) override;
    void PrintHeader(CPageWriter* writer) override;
    void PrintRow(CPageWriter* writer, int output, int memory) override;

private:
    struct Channel
    {
        int record = -1;
        int absent = 1;
        int minimum = 0;
        int maximum = 32767;
    };
    bool HasRecord(int channel) const { return channel >= 0 && channel < kMaxChannels && m_channels[channel].record >= 0; }
    // The member's own writes, without undo: TRUE when something changed.
    BOOL WriteDelay(int channel, int samples);
    BOOL WriteDelayOn(int channel, int on);

    void BuildNodes();

    int m_memory;
    CLevelNodes m_nodes;
    int m_head = 0;
    int m_channelCount = 0;
    Channel m_channels[kMaxChannels];
    std::unique_ptr<IDelayInfo> m_delayInfo;
};
