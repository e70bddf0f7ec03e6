// Permissions and protection levels, levels and lamps, contact pins, flow rows and the
// per-output measured-response data.
#include "CDev0853.h"
#include "NumberFormatting.h"
#include "UserMessages.h"

#include <cmath>
#include <cstdio>

namespace {

using L = Layout0853;

// Answers the UI's read-only questions about the unit and makes a few small edits. Permission
// checks combine the document's own rights with the offline state and the shown memory. Protection
// levels come from each record, and SetElementProtectLevel carries a new level across a linked
// partner, fader-group members or trim lines inside one undo step. Most meter, lamp and status
// getters read system records and return neutral values when no unit is connected. Contact-pin
// texts decode one word per pin through ContactFunction, and the layout and block queries tell the
// flow view what to draw.
constexpr const char* kDashes = "-----";

std::string Format(const char* pattern, int value)
{
    // Formats into a 32-character buffer and returns the text as a string.
    char text[32];
    FormatNumberInto(text, sizeof text, pattern, value);
    return text;
}

int LevelState(double db)
{
    // Above 17 dB gives 3 and above -40 dB gives 1; anything else, including exactly -40.0, gives
    // 0, and 2 is never returned.
    if (db > 17.0)
        return 3;
    return db > -40.0 ? 1 : 0;
}

bool ValidOutput(int j) { return j >= 0 && j < L::kMaxOutputs; }

} // namespace

// ---- permissions

BOOL CDev0853::IsParameterEditable(int record) const
{
    // Editing is refused while a memory above 0 is shown or the unit is blocked offline.
    if (DocShownMemory() > 0 || IsBlockedOffline())
        return FALSE;
    // A record of -1 skips the protection check; otherwise the user's level must reach the
    // record's level in memory 0.
    if (record != -1 && GetUserLevel() < GetParamProtectLevel(record, 0))
        return FALSE;
    return TRUE;
}

BOOL CDev0853::CanChangeConfiguration()
{
    // Unlike the crossover and link checks, this check and CanChangeNames do not depend on the
    // shown memory.
    if (IsBlockedOffline() || !GetDocument())
        return FALSE;
    return GetDocument()->CanChangeUnitConfiguration();
}

BOOL CDev0853::CanChangeXoverCombination()
{
    if (DocShownMemory() > 0 || IsBlockedOffline() || !GetDocument())
        return FALSE;
    return GetDocument()->CanChangeXoverCombination();
}

BOOL CDev0853::CanChangeLinkAndGroups()
{
    if (DocShownMemory() > 0 || IsBlockedOffline() || !GetDocument())
        return FALSE;
    return GetDocument()->CanChangeStereoLink();
}

BOOL CDev0853::CanChangeNames()
{
    if (IsBlockedOffline() || !GetDocument())
        return FALSE;
    return GetDocument()->CanEditNames();
}

BOOL CDev0853::CanStoreMemory(int memory)
{
    return GetDocument() ? GetDocument()->CanStoreMemory(memory) : FALSE;
}

int CDev0853::GetUserLevel() const
{
    return GetDocument() ? GetDocument()->GetUserLevel() : 0;
}

int CDev0853::GetParamProtectLevel(int record, int memory) const
{
    // Records out of range report level 0.
    if (record < 0 || record >= CDataMan::kMemoryRecords)
        return 0;
    return MemRec(record, memory).ProtectLevel();
}

int CDev0853::ElementItem0Record(int index, int type) const
{
    // Modules have no block of their own: a slot with code 1 maps to card word 1 of its even
    // channel, so slot 2 gives CardWord1(4), and any other slot maps to its line word.
    if (type == ET_MODULE) {
        if (index < 0 || index >= L::kInputSlots)
            return -1;
        return GetSlotModule(index) == 1 ? L::CardWord1(2 * index) : L::SlotLineWord(index);
    }
    return Store().GetBlockRecordIndex(index, type, 0, -1);
}

int CDev0853::GetElementProtectLevel(int index, int type, int memory) const
{
    // Unlike ElementItem0Record, this looks the block up in the requested memory.
    const int record = Store().GetBlockRecordIndex(index, type, 0, memory);
    return record < 0 ? 0 : GetParamProtectLevel(record, memory);
}

int CDev0853::SetElementProtectLevel(int index, int type, int level)
{
    const int record = ElementItem0Record(index, type);
    // Returns 0 and changes nothing when there is no record or the level already matches memory 0.
    if (record < 0 || level == GetParamProtectLevel(record, 0))
        return 0;
    CWndManList& list = GetManagerList(index, type);
    CWndMan* manager = list.empty() ? nullptr : list.front();

    // The element's record and every record that follows its level land in one undo step.
    std::vector<std::pair<int, int>> targets{{index, record}}; // (channel, record)
    // A linked partner takes the same level.
    if (IsPairLinked(index, type)) {
        const int partner = GetPairPartner(index);
        const int partnerRecord = ElementItem0Record(partner, type);
        if (partnerRecord >= 0)
            targets.push_back({partner, partnerRecord});
    }
    // Each fader-group member is added once; a record already listed, such as the partner's, is
    // skipped.
    if (type == ET_INPUT_FADER || type == ET_OUTPUT_FADER) {
        const int count = type == ET_INPUT_FADER ? GetInputCount() : GetOutputCount();
        for (int n = 0; n < count; ++n) {
            if (!IsInFaderGroup(index, n, type))
                continue;
            const int r = ElementItem0Record(n, type);
            bool known = false;
            for (const auto& t : targets)
                known = known || t.second == r;
            if (r >= 0 && !known)
                targets.push_back({n, r});
        }
    } else if (type == ET_TRIM) {
        // For trims, every trim line other than the item-0 record follows, all under the same
        // channel index.
        for (int line = 0; line < 5; ++line)
            if (L::Trim(index, line) != record)
                targets.push_back({index, L::Trim(index, line)});
    }

    CUndoHistory* history = BeginUndoStep(index, type, 0, FALSE);
    int result = 0;
    for (const auto& [channel, r] : targets) {
        // The store's block writer also gives the level to the block's further records.
        RecordUndo(manager, index, type, r, 2, FALSE);
        const int count = Store().CountBlockRecords(channel, type, -1);
        for (int item = 1; item < count; ++item) {
            const int other = Store().GetBlockRecordIndex(channel, type, item, -1);
            if (other >= 0 && other != r)
                RecordUndo(manager, index, type, other, 2, FALSE);
        }
        // The value returned is that of the last target's SetBlockMode.
        result = Store().SetBlockMode(channel, type, level, r);
    }
    EndUndoStep(history);
    NotifyViews(UM_PROTECTIONCHANGED, index, 0);
    return result;
}

// ---- levels and lamps

double CDev0853::GetLevelDb(BOOL output, int channel) const
{
    if (!IsDocConnected())
        return -100.0;
    const int count = output ? L::kMaxOutputs : L::kMaxInputs;
    if (channel < 0 || channel >= count)
        return -100.0;
    const int record = output ? L::SysOutputLevel(channel) : L::SysInputLevel(channel);
    // The meter value is the upper half of the system word; a zero value, no connection or a
    // channel out of range give -100.
    const DWORD v = SysValue(record) >> 16;
    if (v == 0)
        return -100.0;
    // Equals 20*log10(v/32768)+20: v = 32768 gives 20 dB, v = 3277 about 0 dB, and v = 1 about
    // -70.3 dB.
    return 20.0 * (std::log10(v / 32768.0) + 1.0);
}

// By the formula above, state 3 needs a meter value above about 23200.
int CDev0853::GetInputLevelState(int i) const { return LevelState(GetInputLevelDb(i)); }
int CDev0853::GetOutputLevelState(int j) const { return LevelState(GetOutputLevelDb(j)); }

BOOL CDev0853::IsChannelLampOn(BOOL output, int channel) const
{
    if (!IsDocConnected())
        return FALSE;
    const int count = output ? L::kMaxOutputs : L::kMaxInputs;
    if (channel < 0 || channel >= count)
        return FALSE;
    const int record = output ? L::SysOutputChannelLamp(channel) : L::SysInputChannelLamp(channel);
    // No connection or a channel out of range counts as off.
    return (SysValue(record) >> 16) != 0x8000;
}

int CDev0853::GetInputLampState(int i) const
{
    if (!IsDocConnected() || i < 0 || i >= L::kMaxInputs)
        return 0;
    // The top byte of the lamp word; 0 when there is no connection or the channel is out of range.
    return static_cast<int>(SysValue(L::SysInputLamp(i)) >> 24);
}

int CDev0853::GetCoolingFanState() const
{
    return IsDocConnected() ? static_cast<int>(SysValue(L::kSysUnitStatus) >> 24) : 0;
}

DWORD CDev0853::GetNomStatus() const
{
    return IsDocConnected() ? SysValue(L::kSysNomStatus) : 0;
}

DWORD CDev0853::GetDuckerPriority() const
{
    return IsDocConnected() ? SysValue(L::kSysDuckerPriority) : 0;
}

int CDev0853::GetPanelLockState() const
{
    // Bits 8-15 of the panel-lock word, read even when no unit is connected.
    return static_cast<int>((SysValue(L::kSysPanelLock) >> 8) & 0xFF);
}

// ---- contact pins

DWORD CDev0853::GetContactWord(BOOL input, int pin) const
{
    // Pins outside 0 to kContactPins-1 read as word 0, which decodes as function 0 on inputs and 7
    // on outputs.
    if (pin < 0 || pin >= L::kContactPins)
        return 0;
    return SysValue(input ? L::SysContactIn(pin) : L::SysContactOut(pin));
}

// Inputs and outputs share one function numbering; output functions follow the inputs'.
int CDev0853::ContactFunction(BOOL input, int pin) const
{
    const int top = static_cast<int>(GetContactWord(input, pin) >> 24);
    // Example: an output pin whose top byte is 2 is function 9.
    return input ? top : top + 7;
}

std::string CDev0853::GetContactFunctionText(BOOL input, int pin) const
{
    static const char* const kNames[13] = {
        "None", "Memory", "Volume Up", "Volume Down", "Channel On/Off", "Channel On/Off",
        "Line input", "Break", "Make", "Memory", "Channel On/Off", "Contact Input", "Line input"};
    // f runs from 0 to 262 because the top byte is 0-255; values above 12 show dashes.
    const int f = ContactFunction(input, pin);
    return f <= 12 ? kNames[f] : kDashes;
}

std::string CDev0853::GetContactParamText(BOOL input, int pin) const
{
    const DWORD word = GetContactWord(input, pin);
    switch (ContactFunction(input, pin)) {
    // Functions 1 and 9 show bits 16-23 plus one, 6 and 12 show bits 16-19 plus one as an input,
    // and 11 shows that nibble alone; word 0x01030000 on an input pin reads "4".
    case 1: case 9: return Format("%d", static_cast<int>((word >> 16) & 0xFF) + 1);
    case 6: case 12: return Format("In %d", static_cast<int>((word >> 16) & 0xF) + 1);
    case 11: return Format("%d", static_cast<int>((word >> 16) & 0xF) + 1);
    default: return kDashes;
    }
}

std::string CDev0853::GetContactModeText(BOOL input, int pin) const
{
    switch (ContactFunction(input, pin)) {
    case 4: return "Make";
    case 5: return "Pulse";
    default: return kDashes;
    }
}

std::string CDev0853::GetContactTargetText(BOOL input, int pin) const
{
    // The target is bits 20-23; only 0 and 1 name a side, and line functions need a slot number
    // below kInputSlots.
    const int target = static_cast<int>((GetContactWord(input, pin) >> 20) & 0xF);
    switch (ContactFunction(input, pin)) {
    case 2: case 3: case 4: case 5: case 10:
        return target == 0 ? "Input" : target == 1 ? "Output" : kDashes;
    case 6: case 12:
        return target < L::kInputSlots ? Format("Slot %d", target + 1) : kDashes;
    default:
        return kDashes;
    }
}

std::string CDev0853::GetContactChannelText(BOOL input, int pin) const
{
    switch (ContactFunction(input, pin)) {
    case 2: case 3: case 4: case 5: case 10:
        // The channel is bits 16-19 plus one, so a 5 there reads "Channel 6".
        return Format("Channel %d", static_cast<int>((GetContactWord(input, pin) >> 16) & 0xF) + 1);
    default:
        return kDashes;
    }
}

void CDev0853::InitContactDefaults()
{
    for (int pin = 0; pin < L::kContactPins; ++pin) {
        ParamRecord& in = SysRec(L::SysContactIn(pin));
        ParamRecord& out = SysRec(L::SysContactOut(pin));
        // Pins 0-7 default to input function 1 and output function 9, both named Memory, with
        // parameter pin+1, so pin 3 reads "4" on both sides; later pins get word 0.
        in.value = pin < 8 ? 0x01000000u + (DWORD(pin) << 16) : 0;
        out.value = pin < 8 ? 0x02000000u + (DWORD(pin) << 16) : 0;
        in.flags |= PRF_SEND;
        out.flags |= PRF_SEND;
    }
    UpdateNameStamp();
}

BOOL CDev0853::ApplyContactWords(BOOL input, const DWORD words[32])
{
    bool differs = false;
    for (int pin = 0; pin < L::kContactPins; ++pin)
        differs = differs || GetContactWord(input, pin) != words[pin];
    if (!differs)
        return FALSE;
    for (int pin = 0; pin < L::kContactPins; ++pin) {
        ParamRecord& rec = SysRec(input ? L::SysContactIn(pin) : L::SysContactOut(pin));
        rec.value = words[pin];
        rec.flags |= PRF_SEND;
    }
    // Stamps, sends and marks the document modified once for the whole set.
    SendOptionRecords();
    return TRUE;
}

BOOL CDev0853::ApplyPanelLock(DWORD word)
{
    ParamRecord& rec = SysRec(L::kSysPanelLock);
    if (rec.value == word)
        return FALSE;
    rec.value = word;
    rec.flags |= PRF_SEND;
    NotifyViews(UM_KEYLOCKCHANGED, 0, 0);
    SendOptionRecords();
    return TRUE;
}

void CDev0853::SendOptionRecords()
{
    // Shared tail of the contact and panel-lock writers; the document is marked modified only if
    // one is open.
    UpdateNameStamp();
    SendMemoryAttributes();
    if (GetDocument())
        GetDocument()->SetModifiedFlag(TRUE);
}

// ---- flow rows and per-block facts

int CDev0853::GetInputColumnType(int column)
{
    // Columns 0-4 map to the consecutive types from ET_TRIM onward; other columns give 0.
    return (column >= 0 && column <= 4) ? ET_TRIM + column : 0;
}

int CDev0853::GetOutputColumnType(int row, int column, int memory) const
{
    switch (column) {
    // Rows up to 8 are outputs; later rows hold echo in column 0 and FBS in column 1.
    case 0: return row <= 8 ? ET_OUTPUT_FADER : ET_ECHO;
    case 1:
        if (row > 8)
            return ET_FBS;
        // The crossover column stays empty (0) for an invalid output or an output whose group size
        // is negative.
        return (ValidOutput(row) && GetXoverGroupSize(row, memory) >= 0) ? ET_XOVER_FIRST : 0;
    case 2: return ET_OUTPUT_FILTER;
    case 3: return ET_OUTPUT_COMP;
    case 4: return ET_DELAY;
    default: return 0;
    }
}

BOOL CDev0853::GetInputRowLayout(int channel, int, int* width, int* height, int) const
{
    *width = 1;
    *height = 1;
    // A linked pair draws as one two-high row at the even channel; the odd channel returns FALSE
    // and draws nothing.
    if (IsPairLinked(channel, ET_INPUT_FADER)) {
        *height = 2;
        if (channel & 1)
            return FALSE; // drawn with its partner
    }
    return TRUE;
}

BOOL CDev0853::GetOutputRowLayout(int channel, int request, int* width, int* height, int memory) const
{
    *width = 3;
    *height = 1;
    // Invalid channels still get the default 3-by-1 block.
    if (!ValidOutput(channel))
        return TRUE;
    if (IsPairLinked(channel, ET_OUTPUT_FADER)) {
        *height = 2;
        if (channel & 1)
            return FALSE;
    }
    const int size = GetXoverGroupSize(channel, memory);
    // Request 1 asks for the crossover: FALSE without a group, or else the group size as the
    // height, replacing the pair height. Request 2 widens the row to 7 when there is no group.
    if (request == 1) {
        if (size < 0)
            return FALSE;
        *height = size;
    } else if (request == 2 && size < 0) {
        *width = 7;
    }
    return TRUE;
}

int CDev0853::GetGateMode(int input, int memory) const
{
    if (input < 0 || input >= L::kMaxInputs)
        return 0;
    // Bits 16-23 of the gate's second word, sign-extended, so 0xFF reads as -1.
    return static_cast<signed char>((MemValue(L::GateMode(input) + 1, memory) >> 16) & 0xFF);
}

int CDev0853::GetCompLevelerType(int input, int memory) const
{
    if (input < 0 || input >= L::kMaxInputs)
        return 0;
    // Bits 8-15 of the compressor's third word, sign-extended the same way.
    return static_cast<signed char>((MemValue(L::InComp(input) + 2, memory) >> 8) & 0xFF);
}

BOOL CDev0853::HasInputFader(int input, int memory) const
{
    return Store().CountBlockRecords(input, ET_INPUT_FADER, memory) > 0;
}

BOOL CDev0853::HasMatchingDelayRecords(int output, int memory) const
{
    // TRUE when the two per-output block types hold the same number of records, including when
    // both are empty.
    return Store().CountBlockRecords(output, 41 + output, memory)
        == Store().CountBlockRecords(output, ET_OUTPUT_DELAY_FIRST + output, memory);
}

BOOL CDev0853::IsOutputFilterEmpty(int output, int memory) const
{
    if (!ValidOutput(output))
        return TRUE;
    // A combined crossover keeps the output's filter under the crossover filter type.
    const int type = IsXoverCombined(output, memory) ? ET_XOVER_FILTER_FIRST : ET_OUTPUT_FILTER;
    return Store().CountBlockRecords(output, type, memory) == 0;
}

// The output's on/off switch lives in the crossover's second word: a record of the output's
// own blocks that carries no other value.
int CDev0853::GetOutputSwitchRecord(int output)
{
    return ValidOutput(output) ? L::XoverSecond(output) : -1;
}

BOOL CDev0853::ToggleOutputSwitch(int output)
{
    const int record = GetOutputSwitchRecord(output);
    if (record < 0 || !CanEditParameter(record))
        return FALSE;
    // 0 becomes 1 and any other value becomes 0, so 5 toggles to 0; FALSE means the record was not
    // editable.
    Store().SetParam(record, MemValue(record) == 0 ? 1 : 0, PRF_SEND, FALSE);
    Store().FlushPending();
    NotifyViews(UM_ONOFFCHANGED, output, 0);
    return TRUE;
}

// ---- measured responses

std::string CDev0853::GetResponseFileName(int j) const { return ValidOutput(j) ? m_responseFile[j] : ""; }
// Outputs out of range read as empty or 0.0, and the setters ignore them.
void CDev0853::SetResponseFileName(int j, const std::string& path) { if (ValidOutput(j)) m_responseFile[j] = path; }
double CDev0853::GetResponseAmplitude(int j) const { return ValidOutput(j) ? m_responseAmplitude[j] : 0.0; }
void CDev0853::SetResponseAmplitude(int j, double db) { if (ValidOutput(j)) m_responseAmplitude[j] = db; }
double CDev0853::GetResponseDelay(int j) const { return ValidOutput(j) ? m_responseDelay[j] : 0.0; }
void CDev0853::SetResponseDelay(int j, double samples) { if (ValidOutput(j)) m_responseDelay[j] = samples; }
