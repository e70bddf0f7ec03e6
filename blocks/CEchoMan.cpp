/*
 * Edits the echo effect, whose settings are packed into a run of parameter records read and
 * written together as one Words block. w[0] holds the low-pass frequency as a float; w[1] holds
 * the pre-delay samples low and the Q index high; w[2] holds the gain in tenths of dB low and the
 * feedback-delay samples high; w[3] holds the ratio in its top byte and the switch at bit 16.
 * Every setter reads the whole block, changes one field, records undo for the block and writes all
 * words back. Undo replay merges just the recorded field back, and GetValueText feeds both
 * printing and plug-in queries.
 */
#include "CEchoMan.h"
#include "UserMessages.h"
#include "BlockSupport.h"
#include "BlockTexts.h"
#include "CDataMan.h"
#include "CPageWriter.h"
#include "ElementType.h"

#include <algorithm>
#include <cmath>
#include <cstring>

IMPLEMENT_DYNAMIC(CEchoMan, CWndMan)

namespace {

// Hands plug-ins the same texts as the print-out and always reports 0.
class CEchoInfoPart final : public IEchoBlockInfo
{
public:
    explicit CEchoInfoPart(const CEchoMan& manager) : m_manager(manager) {}
    int GetValueText(int kind, int memory, std::string* text) override
    {
        *text = m_manager.GetValueText(kind, memory);
        return 0;
    }

private:
    const CEchoMan& m_manager;
};

// The Q values of the 12 dB filters; the echo's low-pass filter uses the same table.
constexpr double kQTable[51] = {
    0.5000, 0.5060, 0.5097, 0.5103, 0.5180, 0.5210, 0.5320, 0.5410, 0.5550, 0.5600, 0.5640, 0.5770, 0.6010,
    0.6110, 0.6180, 0.6610, 0.6910, 0.7070, 0.7110, 0.8020, 0.8060, 0.9000, 0.9170, 1.0000, 1.0230, 1.1260,
    1.2260, 1.2740, 1.3070, 1.3250, 1.4320, 1.4500, 1.5050, 1.5590, 1.6060, 1.6070, 1.6160, 1.6870, 1.6920,
    1.7190, 1.7580, 1.7810, 1.8250, 1.8350, 1.9080, 1.9320, 1.9560, 2.0530, 2.1920, 2.2470, 2.5630};

// Gains are in tenths of dB, so the range is -70.0 to +10.0 dB, and -700 prints as infinity.
constexpr int kMinGain = -700;
constexpr int kMaxGain = 100;
constexpr int kMaxRatio = 99;
constexpr int kMaxSamples = 32767;
constexpr float kMinFrequency = 20.0f;
constexpr float kMaxFrequency = 20000.0f;
constexpr int kMaxQIndex = 50;

// Reset: 3750 Hz, pre-delay 80 ms, Q 0.5, -10.0 dB, feedback delay 120 ms, 30 %, off.
constexpr DWORD kResetFrequency = 0x456A6000;
constexpr DWORD kResetWord647 = 0x00000F00;
constexpr DWORD kResetWord648 = 0x1680FF9C;
constexpr DWORD kResetTop649 = 0x1E000000;

// The frequency word is the float's bit pattern, copied with memcpy rather than converted.
float WordToFloat(DWORD w)
{
    float f;
    std::memcpy(&f, &w, sizeof f);
    return f;
}

DWORD FloatToWord(float f)
{
    DWORD w;
    std::memcpy(&w, &f, sizeof w);
    return w;
}

const char* const kRowLabels[CEchoMan::kPrintRows] = {"Output Gain (dB)", "Feedback Ratio (%)", "Feedback Delay (ms)",
                                                      "Pre-Delay (ms)", "LPF Freq. (Hz)", "LPF Q", "On/Off"};

} // namespace

CEchoMan::CEchoMan(CDataMan* store, int) : CWndMan(store)
{
    SetViewClass("CEchoTabView");
}

CEchoMan::Words CEchoMan::Read(int memory) const
{
    Words words{};
    for (int i = 0; i < kRecords; ++i)
        words.w[i] = GetDataMan()->MemoryRecord(memory, kFirstRecord + i).value;
    return words;
}

int CEchoMan::GetOutputGain(int memory) const { return LowHalf(Read(memory).w[2]); }
int CEchoMan::GetFeedbackRatio(int memory) const { return static_cast<int>(Read(memory).w[3] >> 24); }
int CEchoMan::GetFeedbackDelay(int memory) const { return static_cast<int>(Read(memory).w[2] >> 16); }
int CEchoMan::GetPreDelay(int memory) const { return LowHalf(Read(memory).w[1]); }
float CEchoMan::GetLpfFrequency(int memory) const { return WordToFloat(Read(memory).w[0]); }
int CEchoMan::GetLpfQIndex(int memory) const { return HighHalf(Read(memory).w[1]); }
int CEchoMan::GetOnOff(int memory) const { return SignedByteAt(Read(memory).w[3], 16); }

BOOL CEchoMan::CanEdit() const
{
    CDeviceMan* unit = GetUnit();
    return unit ? unit->CanEditParameter(kFirstRecord) : FALSE;
}

int CEchoMan::MsToSamples(double ms)
{
    // Rounds half up at 48 samples per ms, so 80 ms gives 3840. Zero, negatives and NaN all fail
    // the > 0 test and give 0. Anything past 32767 samples (about 682.7 ms) is capped.
    const double samples = std::trunc(ms * 48.0 + 0.5);
    if (!(samples > 0.0))
        return 0;
    return samples > kMaxSamples ? kMaxSamples : static_cast<int>(samples);
}

double CEchoMan::QValue(int index)
{
    return kQTable[std::clamp(index, 0, kMaxQIndex)];
}

void CEchoMan::WriteWords(const Words& words)
{
    CDataMan* store = GetDataMan();
    store->SetParamWords(kFirstRecord, kRecords, words.w[0], words.w[1], words.w[2], words.w[3], PRF_SEND);
    store->FlushPending();
}

void CEchoMan::Store(const Words& words, int code, int changedBit)
{
    // Undo is recorded before the write so that it holds the old words.
    RecordUndo(-1, ET_ECHO, kFirstRecord, code, FALSE);
    WriteWords(words);
    // A changedBit of 0 writes without a UM_ECHOCHANGED message; ToggleOnOff relies on this.
    if (changedBit != 0)
        SendToViews(UM_ECHOCHANGED, static_cast<std::uintptr_t>(changedBit), 0);
}

void CEchoMan::SetOutputGain(int tenthsDb)
{
    const int gain = std::clamp(tenthsDb, kMinGain, kMaxGain);
    Words words = Read(-1);
    if (gain == LowHalf(words.w[2]))
        return;
    words.w[2] = WithLowHalf(words.w[2], gain);
    Store(words, kUndoGain, kChangedGain);
}

void CEchoMan::SetFeedbackRatio(int ratio)
{
    ratio = std::clamp(ratio, 0, kMaxRatio);
    Words words = Read(-1);
    if (ratio == static_cast<int>(words.w[3] >> 24))
        return;
    words.w[3] = WithByteAt(words.w[3], 24, ratio);
    Store(words, kUndoRatio, kChangedRatio);
}

void CEchoMan::SetFeedbackDelay(double ms)
{
    const int samples = MsToSamples(ms);
    Words words = Read(-1);
    if (samples == static_cast<int>(words.w[2] >> 16))
        return;
    words.w[2] = WithHighHalf(words.w[2], samples);
    Store(words, kUndoFeedbackDelay, kChangedFeedbackDelay);
}

void CEchoMan::SetPreDelay(double ms)
{
    const int samples = MsToSamples(ms);
    Words words = Read(-1);
    if (samples == LowHalf(words.w[1]))
        return;
    words.w[1] = WithLowHalf(words.w[1], samples);
    Store(words, kUndoPreDelay, kChangedPreDelay);
}

void CEchoMan::SetLpfFrequency(float hz)
{
    // NaN would pass a clamp untouched; a frequency the filter cannot take is refused.
    if (std::isnan(hz))
        return;
    hz = std::clamp(hz, kMinFrequency, kMaxFrequency);
    Words words = Read(-1);
    if (hz == WordToFloat(words.w[0]))
        return;
    words.w[0] = FloatToWord(hz);
    Store(words, kUndoLpfFrequency, kChangedFilter);
}

void CEchoMan::SetLpfQIndex(int index)
{
    index = std::clamp(index, 0, kMaxQIndex);
    Words words = Read(-1);
    if (index == HighHalf(words.w[1]))
        return;
    words.w[1] = WithHighHalf(words.w[1], index);
    Store(words, kUndoLpfQ, kChangedFilter);
}

void CEchoMan::ToggleOnOff(int shownState)
{
    // Takes the state the view shows and writes its opposite: 1 becomes 0, and any other value
    // becomes 1.
    const int on = shownState == 1 ? 0 : 1;
    Words words = Read(-1);
    if (on == SignedByteAt(words.w[3], 16))
        return;
    words.w[3] = WithByteAt(words.w[3], 16, on);
    Store(words, kUndoOnOff, 0);
}

std::string CEchoMan::FormatDelay(int samples)
{
    // Samples become microseconds rounded to the nearest, then ms, so 3840 samples prints as 80.0.
    const double ms = std::trunc((samples & 0xFFFF) / 48.0 * 1000.0 + 0.5) * 0.001;
    return FormatText("%4.1f", ms);
}

std::string CEchoMan::GetValueText(int kind, int memory) const
{
    // kind matches the print row, so PrintRow passes its row index straight in.
    switch (kind) {
    case 0: {
        const int gain = GetOutputGain(memory);
        return gain == kMinGain ? InfText() : FormatText("%4.1f", gain * 0.1);
    }
    case 1: return FormatText("%d", GetFeedbackRatio(memory));
    case 2: return FormatDelay(GetFeedbackDelay(memory));
    case 3: return FormatDelay(GetPreDelay(memory));
    case 4: {
        // The print-out's own form; the editor's button shows the frequency as every editor does.
        const float hz = GetLpfFrequency(memory);
        if (hz < 1000.0f)
            return FormatText("%2.1f", hz);
        // Frequencies from 1000 Hz up print in kHz, so 3750 shows as 3.75k. A value above 20000
        // prints as an empty string.
        return hz <= 20000.0f ? FormatText("%4.2fk", hz * 0.001) : std::string();
    }
    case 5: return FormatText("%4.4f", QValue(GetLpfQIndex(memory)));
    case 6: return GetOnOff(memory) == 1 ? kTextOn : kTextOff;
    default: return {};
    }
}

BOOL CEchoMan::ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records)
{
    {
        ReplayingFlag replaying;
        for (const CDeviceMan::ChangeEntry& entry : TakeReplayEntries(*this, saved, redo, records)) {
            // A grouped entry brings every word back; otherwise only the first word is taken from
            // the entry head.
            Words old{};
            if (entry.runLength > 0)
                std::copy(entry.group.values, entry.group.values + kRecords, old.w);
            else
                old.w[0] = entry.head.value;
            Words now = Read(-1);
            switch (entry.code) {
            // Each code copies just its own field from the old words into the current ones, so
            // later edits to other fields survive. kUndoRatio, for instance, restores only the top
            // byte of w[3].
            case kUndoReset: now = old; break;
            case kUndoGain: now.w[2] = WithLowHalf(now.w[2], LowHalf(old.w[2])); break;
            case kUndoRatio: now.w[3] = (now.w[3] & 0x00FFFFFFu) | (old.w[3] & 0xFF000000u); break;
            case kUndoFeedbackDelay: now.w[2] = (now.w[2] & 0xFFFFu) | (old.w[2] & 0xFFFF0000u); break;
            case kUndoPreDelay: now.w[1] = (now.w[1] & 0xFFFF0000u) | (old.w[1] & 0xFFFFu); break;
            case kUndoLpfFrequency: now.w[0] = old.w[0]; break;
            case kUndoLpfQ: now.w[1] = (now.w[1] & 0xFFFFu) | (old.w[1] & 0xFFFF0000u); break;
            case kUndoOnOff: now.w[3] = (now.w[3] & 0xFF00FFFFu) | (old.w[3] & 0x00FF0000u); break;
            case kUndoProtect:
                GetDataMan()->SetBlockMode(-1, ET_ECHO, entry.head.ProtectLevel(), -1);
                SendToDocViews(UM_LINKCHANGED, static_cast<std::uintptr_t>(-1), 0);
                // A protect entry and an unknown code skip the write of the words.
                continue;
            default: continue;
            }
            WriteWords(now);
        }
    }
    SendToViews(UM_VALUESCHANGED, 0, 0);
    // The echo has no channel, so the low 16 bits of the lParam are all ones.
    SendToDocViews(UM_BLOCKRESTORED, static_cast<std::uintptr_t>(GetUnitNumber(*GetDataMan()) - 1),
                   static_cast<std::intptr_t>((ET_ECHO << 16) | 0xFFFF));
    return TRUE;
}

void CEchoMan::PrintTitle(CPageWriter* writer)
{
    writer->PrintCell("Effect/Echo", 14, 1, PCB_ALL, PCA_CENTER);
}

void CEchoMan::PrintRow(CPageWriter* writer, int row, int memory)
{
    if (row < 0 || row >= kPrintRows)
        return;
    writer->PrintCell(kRowLabels[row], 8, 1, PCB_ALL, PCA_LEFT_INDENT);
    writer->PrintCell(GetValueText(row, memory), 6, 1, PCB_OPEN_LEFT, PCA_LEFT_INDENT);
}

void CEchoMan::WriteValues(int, int record, const CParamGroup* group, int)
{
    CDataMan* store = GetDataMan();
    // Unlike WriteWords, this also writes word1, word2 and attr from the group.
    store->SetParamRecords(record, kRecords, group->values[0], group->values[1], group->values[2], group->values[3],
                           group->word1, group->word2, group->attr);
    store->FlushPending();
}

BOOL CEchoMan::ResetElement(int, int)
{
    Words words = Read(-1);
    words.w[0] = kResetFrequency;
    words.w[1] = kResetWord647;
    words.w[2] = kResetWord648;
    // The low 16 bits of the last word keep their value, and the bits above come from the reset
    // constant.
    words.w[3] = kResetTop649 | (words.w[3] & 0xFFFFu);
    // Reset uses kUndoReset, whose replay puts back all words at once.
    RecordUndo(-1, ET_ECHO, kFirstRecord, kUndoReset, FALSE);
    WriteWords(words);
    return TRUE;
}

IEchoBlockInfo* CEchoMan::GetEchoBlockInfo()
{
    if (!m_echoInfo)
        m_echoInfo = std::make_unique<CEchoInfoPart>(*this);
    return m_echoInfo.get();
}
