#pragma once
#include "CLevelNode.h"
#include "CWndMan.h"
#include "ITrimBlockInfo.h"

#include <memory>
#include <string>

// The input trim block: a trim level (-15.0 .. +15.0 dB) and a polarity per input, kept in
// one of five records per input so that each line of a line-select card has its own trim.
class CTrimMan : public CWndMan
{
    DECLARE_DYNAMIC(CTrimMan)
public:
    static constexpr int kChannels = 12;
    static constexpr int kMinLevel = -150;
    static constexpr int kMaxLevel = 150;
    static constexpr int kUndoRestore = 0;
    static constexpr int kUndoProtect = 2;
    static constexpr int kUndoLevel = 4;
    static constexpr int kUndoPolarity = 16;

    CTrimMan(CDataMan* store, int memory);

    virtual void Configure(int ignored, int memory);
    virtual int GetMinLevel(int) const { return kMinLevel; }
    virtual int GetMaxLevel(int) const { return kMaxLevel; }
    virtual int GetLevel(int channel, int memory) const;
    virtual void SetLevel(int channel, int value);
    // The record that holds the input's trim now: the line a line-select card has selected.
    virtual int GetTrimRecord(int channel, int memory) const;
    virtual int FindChannelByRecord(int record) const;

    int GetPolarity(int channel, int memory) const;
    int SetPolarity(int channel, int polarity);
    void RestoreRecord(int channel, int record, const DWORD* value);
    void CopyToPartner(int channel);
    static int GetPartner(int channel) { return channel >= 0 && channel < kChannels ? channel ^ 1 : -1; }
    bool IsPairLinked(int channel) const;
    BOOL CanEditChannel(int channel) const;
    int GetChannelCount() const { return m_channelCount; }
    // The response node of the input: its trim and polarity.
    CCurveSet* GetCurveSet(int channel) const;
    void RefreshNodes() override;
    bool IsChannelPresent(int channel) const;
    std::string FormatTrim(int channel, int memory) const;
    std::string FormatPolarity(int channel, int memory) const;
    // The block's own interface for plug-ins.
    ITrimBlockInfo* GetTrimBlockInfo();

    BOOL ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records) override;
    void PrintHeader(CPageWriter* writer) override;
    void PrintRow(CPageWriter* writer, int channel, int memory) override;
    int PrintRows(CPageWriter* writer, int memory) override;
    void OnRecordChanged(int index, int record, const ParamRecord* rec, int kind) override;
    BOOL ResetElement(int index, int type) override;

private:
    void WriteLevelWord(int record, int value);
    void WritePolarity(int record, int polarity);

    void BuildNodes();

    int m_memory;
    CLevelNodes m_nodes;
    int m_channelCount = kChannels;
    bool m_present[kChannels] = {};
    std::unique_ptr<ITrimBlockInfo> m_trimInfo;
};
