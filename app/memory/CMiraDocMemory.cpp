// The document's memory commands: recall, store, compare, power-on memory, the edited-data
// question, undo and redo, and the names and crossfade times of the memories.
#include "CMiraDoc.h"

#include "CLinkJob.h"
#include "CMiraDocContents.h"
#include "CShiftJisText.h"
#include "CommandIds.h"
#include "IMemoryPrompts.h"

#include "CDev0853.h"
#include "CDeviceMan.h"
#include "Layout0853.h"
#include "UserMessages.h"

#include <QCoreApplication>

#include <climits>
#include <vector>

namespace {

using L = Layout0853;

// kLastMemoryPowerOn is the one power-on value outside 0 to kMemoryCount-1 that SetPowerOnMemory
// accepts.
constexpr int kLastMemoryPowerOn = static_cast<int>(Layout0853::kPowerOnLastMemory);
// kGroupNumbers is the size of the table of used group numbers. Group 0 is in the table but
// UpdateGroupRanges skips it.
constexpr int kGroupNumbers = 256;

bool IsMemoryNumber(int memory)
{
    // Memory numbers here are 1-based. The views pass their 0-based row plus one.
    return memory >= 1 && memory <= kMemoryCount;
}

} // namespace

int CMiraDoc::AskMemoryQuestion(const QString& text, int buttons, int icon)
{
    CKeepingMemoryPrompts keeping;
    // When no prompt object has been set, a local CKeepingMemoryPrompts answers for the length of
    // this call.
    IMemoryPrompts* prompts = m_memoryPrompts ? m_memoryPrompts : &keeping;
    return prompts->Ask(text, QMessageBox::StandardButtons(buttons), static_cast<QMessageBox::Icon>(icon));
}

// Returns 0 when there is no unit, the number is out of range, or the user declines. It returns 1
// after a recall, and -1 when sending the recall to an online unit fails.
int CMiraDoc::RecallMemory(int memory, BOOL ask, BOOL send, BOOL notify)
{
    CDeviceMan* unit = GetUnit();
    if (!unit || !IsMemoryNumber(memory))
        return 0;
    // Recall and store ask as the program's messages do; only the edited-data test asks with
    // the question mark.
    if (ask && IsBufferEdited()
        && AskMemoryQuestion(tr("Data has been edited.\nDo you want to trash it?"), QMessageBox::Ok | QMessageBox::Cancel,
                             QMessageBox::Warning)
               != QMessageBox::Ok)
        return 0;
    // The undo history is cleared even when the recalled memory is the current one.
    ClearUndoHistory();
    if (memory != GetCurrentMemory())
        SetModifiedFlag(TRUE);
    // Showing a stored memory ends through ShowMemory(0) before the new memory becomes current.
    if (IsShowingStoredMemory())
        ShowMemory(0);
    m_currentMemory = memory;
    unit->RecallMemory(memory);
    int result = 1;
    // The recall is sent only when both send and notify are set and the unit is online. The link
    // job lasts until the end of this block.
    if (send && notify && IsUnitOnline()) {
        const CLinkJob job = StartLinkJob();
        if (!unit->GetDataMan().SendMemoryRecall())
            result = -1;
    }
    UpdateGroupRanges();
    if (notify) {
        SendToViews(UM_MEMORYCHANGED, static_cast<std::uintptr_t>(memory), 0);
        emit mainWindowMessage(UM_MEMORYCHANGED, 0, 0);
        emit mainWindowMessage(UM_MEMORYFLAGSCHANGED, 0, 0);
    }
    return result;
}

BOOL CMiraDoc::StoreMemory(int memory, BOOL ask, BOOL notify)
{
    CDeviceMan* unit = GetUnit();
    if (!unit || !IsMemoryNumber(memory))
        return FALSE;
    // Storing unedited data to the memory that is already current is refused before any question.
    // For example, with memory 3 current and nothing edited, StoreMemory(3, ...) returns FALSE at
    // once.
    if (memory == GetCurrentMemory() && !IsBufferEdited())
        return FALSE;
    if (ask
        && AskMemoryQuestion(tr("Store to Memory No.%1. Are you sure?").arg(memory), QMessageBox::Ok | QMessageBox::Cancel,
                             QMessageBox::Warning)
               != QMessageBox::Ok)
        return FALSE;
    m_currentMemory = memory;
    unit->StoreMemory(memory, CDeviceMan::CurrentTimeStamp());
    CDataMan& store = unit->GetDataMan();
    // The store copied the edit data only when the memory differs from the current one; the
    // current memory is the stored one in any case.
    store.SystemRecord(CDataMan::kSysCurrentMemory).value = static_cast<DWORD>(memory);
    // When the document is online and notify is false, the function returns TRUE here and skips
    // the modified flag and the messages below.
    if (IsOnline()) {
        if (!notify)
            return TRUE;
        if (IsUnitOnline()) {
            const CLinkJob job = StartLinkJob();
            CCommLink& link = m_contents->link;
            link.SetTransferMode(LTM_SEND);
            link.SetScope(SCOPE_SYSTEM);
            // The stamp travels with attribute 0, the store event (record 7) with attribute 1.
            ParamRecord& stamp = store.SystemRecord(CDataMan::kSysStampFirst + memory);
            stamp.flags |= PRF_SEND;
            stamp.attr = 0;
            store.FlushPending();
            // The first flush has already sent the stamp with attribute 0. Only afterwards is the
            // attribute set to the memory number.
            stamp.attr = static_cast<BYTE>(memory);
            ParamRecord& current = store.SystemRecord(CDataMan::kSysCurrentMemory);
            current.attr = 1;
            current.flags |= PRF_SEND;
            store.FlushPending();
            // Left at 1, a later send of record 7 (a recall, a transfer) would store again.
            current.attr = 0;
        }
    }
    if (notify) {
        SetModifiedFlag(TRUE);
        emit mainWindowMessage(UM_MEMORYCHANGED, 0, 0);
        emit mainWindowMessage(UM_MEMORYFLAGSCHANGED, 0, 0);
    }
    return TRUE;
}

void CMiraDoc::ShowMemory(int memory)
{
    CDeviceMan* unit = GetUnit();
    // The range includes 0, which ends the showing of a stored memory. Numbers 1 to kMemoryCount
    // show that memory.
    if (!unit || memory < 0 || memory > kMemoryCount)
        return;
    unit->SetCurrentMemory(memory);
    CDataMan& store = unit->GetDataMan();
    if (IsOnline()) {
        store.SystemRecord(CDataMan::kSysShownMemory).flags |= PRF_SEND;
        SendRecords(SCOPE_SYSTEM);
    }
    SendToViews(UM_MEMORYFLAGSCHANGED, static_cast<std::uintptr_t>(memory), 0);
    emit mainWindowMessage(UM_MEMORYFLAGSCHANGED, static_cast<quintptr>(memory), 0);
}

BOOL CMiraDoc::SetCurrentMemoryNumber(int memory)
{
    CDeviceMan* unit = GetUnit();
    if (!unit || !IsMemoryNumber(memory))
        return FALSE;
    ClearUndoHistory();
    CDataMan& store = unit->GetDataMan();
    // The edited flag is set from a comparison with the new memory before the early return, so the
    // flag is updated even when the number does not change. The unit's data is not recalled.
    store.SetEditedFlag(store.CompareWithMemory(memory));
    if (memory == GetCurrentMemory())
        return FALSE;
    m_currentMemory = memory;
    store.SystemRecord(CDataMan::kSysCurrentMemory).value = static_cast<DWORD>(memory);
    SetModifiedFlag(TRUE);
    SendToViews(UM_MEMORYCHANGED, static_cast<std::uintptr_t>(memory), 0);
    emit mainWindowMessage(UM_MEMORYCHANGED, 0, 0);
    emit mainWindowMessage(UM_MEMORYFLAGSCHANGED, 0, 0);
    return TRUE;
}

int CMiraDoc::GetPowerOnMemory() const
{
    const CDeviceMan* unit = GetUnit();
    return unit ? static_cast<int>(unit->GetDataMan().SystemRecord(L::kSysPowerOnMemory).value) : 0;
}

BOOL CMiraDoc::SetPowerOnMemory(int value)
{
    CDeviceMan* unit = GetUnit();
    // The value is 0-based, from 0 to kMemoryCount-1, or kLastMemoryPowerOn. Any other value, or
    // an unchanged one, returns FALSE without sending.
    if (!unit || ((value < 0 || value >= kMemoryCount) && value != kLastMemoryPowerOn))
        return FALSE;
    CDataMan& store = unit->GetDataMan();
    ParamRecord& powerOn = store.SystemRecord(L::kSysPowerOnMemory);
    if (powerOn.value == static_cast<DWORD>(value))
        return FALSE;
    powerOn.value = static_cast<DWORD>(value);
    const CLinkJob job = StartLinkJob();
    CCommLink& link = m_contents->link;
    link.SetTransferMode(LTM_SEND);
    link.SetScope(SCOPE_SYSTEM);
    powerOn.flags |= PRF_SEND;
    store.FlushPending();
    // After the power-on record is sent, the name stamp is updated and the memory attributes are
    // sent, all under the same link job.
    unit->UpdateNameStamp();
    unit->SendMemoryAttributes();
    SetModifiedFlag(TRUE);
    return TRUE;
}

BOOL CMiraDoc::CheckEditedBuffer()
{
    // Returns TRUE when the caller may go on and FALSE on Cancel. Unedited data needs no question.
    if (!IsBufferEdited())
        return TRUE;
    const int current = GetCurrentMemory();
    // CanStoreMemory takes the 0-based row, so the current memory number is reduced by one.
    if (CanStoreMemory(current - 1)) {
        const QString question = tr("Data has been edited.\nDo you want to store the current settings to Memory No.%1?\n"
                                    "If Pressing \"No\" will trash your changes.")
                                     .arg(current);
        const int answer =
            AskMemoryQuestion(question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question);
        if (answer == QMessageBox::Yes) {
            // On Yes the store runs without asking again. On No the code falls through to the
            // recall below, which reloads the current memory and discards the edits.
            StoreMemory(current, FALSE, TRUE);
            return TRUE;
        }
        if (answer != QMessageBox::No)
            return FALSE;
    } else {
        const QString question = tr("Now, storaging in memory is disabled.\nMemory during editing is abandoned.\nAre you sure?");
        if (AskMemoryQuestion(question, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Question) != QMessageBox::Ok)
            return FALSE;
    }
    // The recall also asks nothing, because the user has already answered. It counts as success
    // unless it returned 0.
    return RecallMemory(current, FALSE, TRUE, TRUE) != 0;
}

void CMiraDoc::UpdateGroupRanges()
{
    // Holds one entry per group number, set by the registry for each group in use.
    std::vector<WORD> used(kGroupNumbers, 0);
    m_contents->registry.CollectUsedGroups(used);
    CDeviceArray& units = *m_contents->units;
    for (int group = 1; group < kGroupNumbers; ++group) {
        if (!used[static_cast<std::size_t>(group)])
            continue;
        // low and high start at the extremes so that GetGroupRange can narrow them. The range is
        // written back only when GetGroupRange reports success.
        int low = INT_MAX;
        int high = INT_MIN;
        if (units.GetGroupRange(group, &low, &high))
            units.SetGroupRange(group, low, high);
    }
}

BOOL CMiraDoc::CanUndo() const
{
    return CanEditUnit() && m_contents->undo && !m_contents->undo->IsEmpty();
}

BOOL CMiraDoc::CanRedo() const
{
    return CanEditUnit() && m_contents->redo && !m_contents->redo->IsEmpty();
}

void CMiraDoc::Undo()
{
    // Replay is given the redo stack, and Redo gives it the undo stack.
    if (CanUndo())
        m_contents->undo->Replay(m_contents->redo.get());
}

void CMiraDoc::Redo()
{
    if (CanRedo())
        m_contents->redo->Replay(m_contents->undo.get());
}

void CMiraDoc::SetMemoryName(int memory, const QString& name)
{
    // memory is 0-based here. The name becomes Shift JIS bytes capped at kNameLength and is not
    // sent until SendNames runs.
    if (CDeviceMan* unit = GetUnit(); unit && memory >= 0 && memory < kMemoryCount)
        unit->SetNameString(L::SysMemoryName(memory), CShiftJisText::FromUnicode(name, CDeviceMan::kNameLength));
}

int CMiraDoc::GetCrossfadeTime(int memory) const
{
    const CDeviceMan* unit = GetUnit();
    return unit && memory >= 0 && memory < kMemoryCount ? unit->GetCrossfadeTime(memory) : 0;
}

void CMiraDoc::SetCrossfadeTime(int memory, int tenths)
{
    CDeviceMan* unit = GetUnit();
    if (!unit || memory < 0 || memory >= kMemoryCount)
        return;
    unit->SetCrossfadeTime(memory, &tenths);
}

void CMiraDoc::SendNames()
{
    if (CDeviceMan* unit = GetUnit()) {
        const CLinkJob job = StartLinkJob();
        unit->SendPendingSystemRecords();
    }
}

void CMiraDoc::SendMemoryAttributes()
{
    if (CDeviceMan* unit = GetUnit()) {
        const CLinkJob job = StartLinkJob();
        unit->SendMemoryAttributes();
    }
}

void CMiraDoc::ApplyUnitNames(const QString& unitName, const QStringList& inputs, const QStringList& outputs)
{
    CDeviceMan* unit = GetUnit();
    if (!unit)
        return;
    int inputCount = 0;
    int outputCount = 0;
    unit->GetChannelCounts(&inputCount, &outputCount);
    auto bytes = [](const QString& text) { return CShiftJisText::FromUnicode(text, CDeviceMan::kNameLength); };
    unit->SetNameString(L::kSysUnitName, bytes(unitName));
    // Each loop stops at the smaller of the unit's channel count and the list size. Extra entries
    // are ignored, and missing ones leave the existing names as they are.
    for (int i = 0; i < inputCount && i < inputs.size(); ++i)
        unit->SetNameString(L::SysInputName(i), bytes(inputs[i]));
    for (int j = 0; j < outputCount && j < outputs.size(); ++j)
        unit->SetNameString(L::SysOutputName(j), bytes(outputs[j]));
    // All the names are set first and then sent together in one job.
    SendNames();
    SendToViews(UM_NAMECHANGED, static_cast<std::uintptr_t>(-1), 1);
    SetModifiedFlag(TRUE);
}

void CMiraDoc::ApplyMemoryNames(const QStringList& names)
{
    if (!GetUnit())
        return;
    // Names are set for every memory the list covers, and then sent once after the loop.
    for (int m = 0; m < kMemoryCount && m < names.size(); ++m)
        SetMemoryName(m, names[m]);
    SendNames();
    emit mainWindowMessage(UM_MEMORYCHANGED, 0, 0);
    SetModifiedFlag(TRUE);
}

void CMiraDoc::ApplyCrossfadeTimes(const std::vector<int>& tenths)
{
    if (!GetUnit())
        return;
    // Times are set for every memory the vector covers, and then the memory attributes are sent in
    // one call.
    for (int m = 0; m < kMemoryCount && m < static_cast<int>(tenths.size()); ++m)
        SetCrossfadeTime(m, tenths[static_cast<std::size_t>(m)]);
    SendMemoryAttributes();
    emit mainWindowMessage(UM_MEMORYCHANGED, 0, 0);
    SetModifiedFlag(TRUE);
}
