#pragma once
#include "CGateCurve.h"
#include "CWndMan.h"
#include "IAutomixBlockInfo.h"
#include "Layout0853.h"

#include <memory>
#include <string>
#include <vector>

// The automatic mixer of the inputs: per input the level settings (attack, release), NOM
// (on/off and the automix group), the ducker and the gate, and the NOM attenuation of the four
// automix groups shared by all inputs (record 288).
class CAutomixMan : public CWndMan
{
    DECLARE_DYNAMIC(CAutomixMan)
public:
    static constexpr int kMaxChannels = 12;
    static constexpr int kCommonRecord = Layout0853::kGateCommon;
    static constexpr int kUndoRecord = 0;
    static constexpr int kUndoProtect = 2;
    static constexpr int kUndoNomOn = 10;
    static constexpr int kUndoGroup = 12;
    static constexpr int kUndoGateThreshold = 13;
    static constexpr int kUndoDuckerPriority = 17;
    static constexpr int kUndoDuckerDepth = 18;
    static constexpr int kUndoDuckerAttack = 19;
    static constexpr int kUndoDuckerRelease = 20;
    static constexpr int kUndoDuckerOn = 21;
    static constexpr int kUndoLevelAttack = 22;
    static constexpr int kUndoLevelRelease = 23;
    static constexpr int kUndoGateHysteresis = 24;
    static constexpr int kUndoGateHold = 25;
    static constexpr int kUndoNomAttenuation = 26;
    static constexpr int kUndoGateAttack = 27;
    static constexpr int kUndoGateRelease = 28;
    static constexpr int kUndoGateDepth = 29;
    static constexpr int kUndoGateOn = 30;
    static constexpr int kPrintColumns = 20;
    static constexpr int kMinGateThreshold = -50;
    static constexpr int kMaxGateThreshold = 20;

    // The fields of a channel, each in one value word of one of the channel's runs.
    enum Field
    {
        LevelAttack,
        LevelRelease,
        GateThreshold,
        GateHysteresis,
        GateDepth,
        GateHold,
        GateAttack,
        GateRelease,
        GateOn,
        NomOn,
        AutomixGroup,
        DuckerDepth,
        DuckerAttack,
        DuckerRelease,
        DuckerOn,
        DuckerPriority,
        kFieldCount
    };

    CAutomixMan(CDataMan* store, int memory);
    void Configure(int ignored = 1);
    int GetChannelCount() const { return m_channelCount; }

    // Whether the link to the unit is open: the gate lamps and the gate meters read the unit only
    // then.
    bool IsConnected() const;
    int GetGateStatus(int input) const;
    int Get(Field field, int channel, int memory) const;
    // Clamps (the on/off fields store 0 for an argument of 1, else 1; the group stores the
    // low byte unclamped); TRUE when the field changed.
    BOOL Set(Field field, int channel, int value);
    // An on/off field switched by a button: shownOn is what the button showed before the
    // click, and the other state is stored. TRUE when it changed.
    BOOL SwitchFromShown(Field field, int channel, int shownOn) { return Set(field, channel, shownOn); }
    // The entries of a table-indexed field's value menu, in index order (empty for other fields).
    static std::vector<std::string> MenuTexts(Field field);
    int GetNomAttenuation(int group, int memory) const;
    void SetNomAttenuation(int group, int dB);
    int GetAutomixGroup(int channel, int memory) const;

    int GetLevelAttack(int c, int m) const { return Get(LevelAttack, c, m); }
    int GetLevelRelease(int c, int m) const { return Get(LevelRelease, c, m); }
    int GetGateThreshold(int c, int m) const { return Get(GateThreshold, c, m); }
    int GetGateHysteresis(int c, int m) const { return Get(GateHysteresis, c, m); }
    int GetGateDepth(int c, int m) const { return Get(GateDepth, c, m); }
    int GetGateHold(int c, int m) const { return Get(GateHold, c, m); }
    int GetGateAttack(int c, int m) const { return Get(GateAttack, c, m); }
    int GetGateRelease(int c, int m) const { return Get(GateRelease, c, m); }
    int GetGateOn(int c, int m) const { return Get(GateOn, c, m); }
    int GetNomOn(int c, int m) const { return Get(NomOn, c, m); }
    int GetDuckerPriority(int c, int m) const { return Get(DuckerPriority, c, m); }
    int GetDuckerDepth(int c, int m) const { return Get(DuckerDepth, c, m); }
    int GetDuckerAttack(int c, int m) const { return Get(DuckerAttack, c, m); }
    int GetDuckerRelease(int c, int m) const { return Get(DuckerRelease, c, m); }
    int GetDuckerOn(int c, int m) const { return Get(DuckerOn, c, m); }
    void SetLevelAttack(int c, int v) { Set(LevelAttack, c, v); }
    void SetLevelRelease(int c, int v) { Set(LevelRelease, c, v); }
    BOOL SetGateThreshold(int c, int v) { return Set(GateThreshold, c, v); }
    BOOL SetGateHysteresis(int c, int v) { return Set(GateHysteresis, c, v); }
    BOOL SetGateDepth(int c, int v) { return Set(GateDepth, c, v); }
    void SetGateHold(int c, int v) { Set(GateHold, c, v); }
    void SetGateAttack(int c, int v) { Set(GateAttack, c, v); }
    void SetGateRelease(int c, int v) { Set(GateRelease, c, v); }
    void SetGateOn(int c, int v) { Set(GateOn, c, v); }
    void SetNomOn(int c, int v) { Set(NomOn, c, v); }
    void SetDuckerPriority(int c, int v) { Set(DuckerPriority, c, v); }
    void SetDuckerDepth(int c, int v) { Set(DuckerDepth, c, v); }
    void SetDuckerAttack(int c, int v) { Set(DuckerAttack, c, v); }
    void SetDuckerRelease(int c, int v) { Set(DuckerRelease, c, v); }
    void SetDuckerOn(int c, int v) { Set(DuckerOn, c, v); }
    void SetAutomixGroup(int c, int v) { Set(AutomixGroup, c, v); }
    void WriteRecordWords(int channel, int record, const DWORD* words);

    void CopyToPartner(int channel);
    int GetPartnerChannel(int channel) const;
    bool IsPairLinked(int channel) const;
    // The gate curve of a channel (-1: the current one); nullptr outside the channels.
    CGateCurve* GetGateCurve(int channel);
    BOOL CanEditChannel(int channel) const;
    // The NOM attenuation of the groups, shared by every input: the security settings' NOM
    // attenuation restriction alone decides, whatever memory is shown and whatever the
    // channels' own protection.
    BOOL CanEditNomAttenuation() const;
    static DWORD GetGroupColor(int group);
    static DWORD GetGroupTextColor(int group);
    static const char* GetGroupLetter(int group);
    // The text of one print column (c -1 for the NOM attenuation columns 16-19).
    std::string GetParamText(int channel, int column, int memory) const;
    // The block's own interface for plug-ins.
    IAutomixBlockInfo* GetAutomixBlockInfo();

    BOOL CreateTabPages(ITabBar* host) override;
    BOOL ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records) override;
    void PrintTitle(CPageWriter* writer) override;
    void PrintHeader(CPageWriter* writer) override;
    int PrintRows(CPageWriter* writer, int memory) override;
    BOOL ResetElement(int index, int type) override;
    BOOL PasteElement(int index, int type, CArchive& ar, int kind) override;

private:
    bool IsChannel(int channel) const { return channel >= 0 && channel < m_channelCount; }
    static int RunOf(int record, int* channel, int* length);
    // Writes the channel's runs into its linked partner without sending; false when unlinked.
    bool WritePartnerRuns(int channel);

    int m_memory;
    int m_channelCount = 0;
    std::vector<std::unique_ptr<CGateCurve>> m_gateCurves;
    std::unique_ptr<IAutomixBlockInfo> m_automixInfo;
};
