#pragma once
#include "CLevelNode.h"
#include "CWndMan.h"
#include "IFaderBlockInfo.h"

#include <memory>
#include <string>
#include <vector>

// The two "Fader" blocks: the input faders (element type 5) and the output faders (type 7).
// Per channel a fader level, an on switch, a fader-group membership word and a group trim.
// Stereo-linked pairs mirror each other; the members of a fader group share one level and
// one on state while each keeps its own trim, so a member's gain is level + trim.
class CGainMan : public CWndMan
{
    DECLARE_DYNAMIC(CGainMan)
public:
    static constexpr int kMaxChannels = 12;
    static constexpr int kMinLevel = -700;
    static constexpr int kMaxLevel = 100;
    static constexpr int kMinTrim = -800;
    static constexpr int kMaxTrim = 100;
    static constexpr int kUndoWord = 0;
    static constexpr int kUndoToggleGroup = 1;
    static constexpr int kUndoProtect = 2;
    static constexpr int kUndoTrim = 3;
    static constexpr int kUndoLevel = 4;
    static constexpr int kUndoOnOff = 10;

    CGainMan(CDataMan* store, int memory);
    // mode 1: the input faders, 0: the output faders.
    virtual void Configure(int mode, int memory);
    virtual int GetMinLevel(int) const { return kMinLevel; }
    virtual int GetMaxLevel(int) const { return kMaxLevel; }
    virtual int GetGroupTrim(int channel, int memory) const;
    virtual int GetLevel(int channel, int memory) const;
    virtual int GetOnOff(int channel, int memory) const;
    virtual void SetGroupTrim(int channel, int value, int ignored = 0);
    virtual void SetLevel(int channel, int value, int ignored = 0);
    virtual int SetOnOff(int channel, int on);
    virtual int GetGroupNumber(int channel) const;
    virtual int GetOtherMemberCount(int channel) const;
    virtual int IsGroupMember(int channel, int other) const;
    virtual int RefreshGroupTables();
    virtual void OnMemberLeft(int member, int leaver);
    // The group number of word, or of the channel's stored group word when word is null.
    virtual int ComputeGroupNumber(int channel, const DWORD* word) const;
    virtual void ToggleGroup(int channel, int type, int target);
    virtual void ToggleGroupWithCurrent(int target1);
    // The group targets the views offer: 1 .. channel count.
    virtual std::vector<int> GetGroupTargets() const;
    virtual int FindChannelByRecord(int record) const;

    // The channel's bit in a group word.
    static DWORD MemberBit(int channel) { return DWORD{1} << (16 + channel); }

    int GetChannelCount() const { return m_channelCount; }
    // Signed bits 8-15 of the level word: non-zero means inverse.
    int GetPolarity(int channel, int memory) const;
    // The response node of the channel: level + group trim, with the polarity.
    CCurveSet* GetCurveSet(int channel) const;
    void RefreshNodes() override;
    BOOL IsInputSide() const { return m_inputSide; }
    int GetElementType() const { return m_inputSide ? 5 : 7; }
    bool IsPairLinked(int channel) const;
    int GetPartner(int channel) const { return channel >= 0 && channel < kMaxChannels ? channel ^ 1 : -1; }
    bool IsChannelPresent(int channel) const;
    BOOL CanEditChannel(int channel) const;
    BOOL CanChangeGroups() const;
    bool IsInGroupOf(int channel, int other) const;
    // The protection level of the channel's element, non-zero when protected.
    int IsProtected(int channel) const;
    int GetLevelRecord(int channel) const { return Record(channel, 0); }
    int GetOnRecord(int channel) const { return Record(channel, 1); }
    int GetGroupRecord(int channel) const { return Record(channel, 2); }
    int GetTrimRecord(int channel) const { return Record(channel, 3); }
    std::string FormatLevel(int channel, int memory) const;
    std::string FormatGroupTrim(int channel, int memory) const;
    void CopyToPartner(int channel, BOOL leaving);
    void PropagateToGroup(int channel);
    void JoinGroup(int channel, int target);
    void LeaveGroup(int channel);
    // The block's own interface for plug-ins.
    IFaderBlockInfo* GetFaderBlockInfo();

    BOOL CreateTabPages(ITabBar* host) override;
    BOOL ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records) override;
    void PrintTitle(CPageWriter* writer) override;
    void PrintHeader(CPageWriter* writer) override;
    void PrintRow(CPageWriter* writer, int channel, int memory) override;
    int PrintRows(CPageWriter* writer, int memory) override;
    BOOL ResetElement(int index, int type) override;
    BOOL PasteElement(int index, int type, CArchive& ar, int kind) override;

private:
    struct FaderChannel
    {
        int records[4] = {-1, -1, -1, -1}; // level, on, group, trim
        int others = 0;
        int groupNumber = 0;
        int members[kMaxChannels] = {};
        int absent = 1;
    };
    bool IsChannel(int channel) const { return channel >= 0 && channel < m_channelCount; }
    int Record(int channel, int item) const;
    DWORD Word(int record) const;
    void WriteWord(int record, DWORD value, bool flush);
    void WriteLevelWord(int record, int value, bool flush);
    void WriteTopByte(int record, int value, bool flush);
    int LevelOf(int channel) const;
    int TrimOf(int channel) const;

    void BuildNodes();
    // Saves every group, level, trim and on word of the side into an open undo step.
    void RecordGroupWords(CUndoHistory* history);

    int m_memory;
    CLevelNodes m_nodes;
    BOOL m_inputSide = TRUE;
    int m_channelCount = 0;
    FaderChannel m_channels[kMaxChannels];
    std::unique_ptr<IFaderBlockInfo> m_faderInfo;
};
