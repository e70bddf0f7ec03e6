#pragma once
#include "CDynChannel.h"
#include "CLevelNode.h"
#include "CWndMan.h"
#include "ICompBlockInfo.h"
#include "Layout0853.h"

#include <memory>
#include <string>
#include <vector>

// The dynamics blocks: the output "Comp" block (one compressor per output, records 606 + 3j)
// and the input "Comp/Leveler" block (records 869 + 3i), where each channel works either as a
// compressor or as a leveler. Three value words per channel: W1 threshold | attack,
// W2 release | gain, W3 on | ratio | mode | spare.
class CCompMan : public CWndMan
{
    DECLARE_DYNAMIC(CCompMan)
public:
    static constexpr int kMaxChannels = 12;
    static constexpr int kModeCompressor = 0;
    static constexpr int kModeLeveler = 1;
    static constexpr int kUndoWords = 0;
    static constexpr int kUndoGroup = 1;
    static constexpr int kUndoProtect = 2;
    static constexpr int kUndoGain = 4;
    static constexpr int kUndoRatio = 5;
    static constexpr int kUndoOnOff = 10;
    static constexpr int kUndoMode = 11;
    static constexpr int kUndoThreshold = 13;
    static constexpr int kUndoAttack = 14;
    static constexpr int kUndoRelease = 15;

    // The three value words of a channel.
    struct DynamicsWords
    {
        DWORD w1 = 0;
        DWORD w2 = 0;
        DWORD w3 = 0;
    };

    CCompMan(CDataMan* store, int memory);
    // inputSide: the input "Comp/Leveler" block, else the output "Comp" block.
    void Configure(BOOL inputSide);

    virtual int FindChannel(int record) const;
    virtual int GetThreshold(int channel, int memory) const;
    virtual int GetRatio(int channel, int memory) const;
    virtual int GetAttack(int channel, int memory) const;
    virtual int GetRelease(int channel, int memory) const;
    virtual int GetGain(int channel, int memory) const;
    virtual int GetOnOff(int channel, int memory) const;
    virtual int GetMode(int channel, int memory) const;
    virtual BOOL SetThreshold(int channel, int dB);
    virtual BOOL SetRatio(int channel, int index);
    // The ratio as SetRatio stores it, recorded under code (a drag of the graph's handle records
    // the channel's words).
    BOOL StoreRatio(int channel, int index, int code);
    virtual BOOL SetAttack(int channel, int index);
    virtual BOOL SetRelease(int channel, int index);
    virtual BOOL SetGain(int channel, int dB);
    // shownState: what the button showed before the click; the other state is stored.
    virtual BOOL SetOnOff(int channel, int shownState);
    virtual BOOL SetMode(int channel, int mode);
    // Fills words with the defaults of the mode byte they hold; writes nothing.
    virtual void ApplyModeDefaults(DynamicsWords* words);

    BOOL IsInputSide() const { return m_inputSide; }
    int GetChannelCount() const { return m_channelCount; }
    // The response node of the channel: its gain while the channel is on.
    CCurveSet* GetCurveSet(int channel) const;
    void RefreshNodes() override;
    int GetFirstRecord() const { return m_inputSide ? Layout0853::InComp(0) : Layout0853::OutComp(0); }
    int GetChannelRecord(int channel) const;
    bool IsLinked(int channel) const;
    int GetPartner(int channel) const;
    BOOL CanEditChannel(int channel) const;
    void CopyToPartner(int channel);
    DynamicsWords ReadWords(int channel, int memory) const;
    // kind 0-5: threshold, ratio, attack, release, gain, on/off; "-----" for a leveler channel.
    std::string GetCompText(int channel, int kind, int memory) const;
    // kind 0-4: target level, maximum gain, attack, release, on/off; "-----" for a compressor.
    std::string GetLevelerText(int channel, int kind, int memory) const;
    static std::string GetModeText(int mode);
    // The texts of the value tables: attack and release in the table of the mode (0
    // compressor, 1 leveler), the ratio ("Inf.:1" for the last index) and a gain ("-Inf." at -70).
    static std::string AttackText(int index, int mode);
    static std::string ReleaseText(int index, int mode);
    static std::string RatioText(int index);
    static std::string GainText(int dB);
    // The value menus of attack and release in the table of the mode, as the menus have them:
    // right-aligned to the longest entry, short attack times with one decimal behind three blanks.
    static std::vector<std::string> AttackMenuTexts(int mode);
    static std::vector<std::string> ReleaseMenuTexts(int mode);
    // The block's own interface for plug-ins.
    ICompBlockInfo* GetCompBlockInfo();

    // The dynamics-graph model of a channel (-1: the current one); nullptr outside the channels.
    CDynChannel* GetDynChannel(int channel);

    BOOL CreateTabPages(ITabBar* host) override;
    void SetElementGroup(int index, int type, int group, BOOL linked) override;
    BOOL ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records) override;
    void PrintTitle(CPageWriter* writer) override;
    void PrintHeader(CPageWriter* writer) override;
    int PrintRows(CPageWriter* writer, int memory) override;
    int CountUsedChannels(int memory) override;
    void WriteValues(int index, int record, const CParamGroup* group, int kind) override;
    BOOL ResetElement(int index, int type) override;

private:
    bool IsChannel(int channel) const { return channel >= 0 && channel < m_channelCount; }
    int ElementType() const;
    // Records the channel's step with code, writes its words, sends them and copies them to a
    // linked partner.
    void StoreWords(int channel, const DynamicsWords& words, int code);
    void WriteWords(int record, const DynamicsWords& words);

    void BuildNodes();

    int m_memory;
    CLevelNodes m_nodes;
    BOOL m_inputSide = FALSE;
    int m_channelCount = 0;
    std::vector<std::unique_ptr<CDynChannel>> m_dynChannels;
    std::unique_ptr<ICompBlockInfo> m_compInfo;
};
