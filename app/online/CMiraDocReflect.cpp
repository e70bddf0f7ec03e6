// Taking over what the user changed on the unit's front panel while on line.
#include "CMiraDocContents.h"
#include "CMiraDocOnline.h"

#include "CDeviceMan.h"
#include "Layout0853.h"
#include "TickSource.h"
#include "UserMessages.h"

#include <vector>

namespace {
constexpr BYTE kEndOfList = 0xFF;
constexpr BYTE kMemoryEvent = 0xF1;
constexpr int kListCapacity = 256;
constexpr int kReflectingShownMs = 500;
} // namespace

void CMiraDoc::ReflectRemoteChanges(const BYTE* list)
{
    IOnlinePrompts& prompts = *m_online->prompts;
    const CLinkJob job = StartLinkJob();
    prompts.ShowReflecting();
    const DWORD start = GetTickCount();
    // The list is the unit's answer: a walk never runs past the buffer, whatever it holds.
    for (int i = 0; list && i < kListCapacity && list[i] != kEndOfList; ++i) {
        prompts.PumpReflecting();
        const int done = list[i] == kMemoryEvent ? ReadMemoryEvent() : ReadChangedBlock(list[i]);
        if (!done)
            break; // the link is gone; its loss was handled already
    }
    while (!HasTimeElapsed(start, kReflectingShownMs))
        prompts.PumpReflecting();
    emit viewsUpdated(UM_MEMORYCHANGED, nullptr);
    // Enabled before the memory bar's refresh, which gives the main window the keyboard back.
    prompts.EnableMainWindow();
    emit mainWindowMessage(UM_MEMORYCHANGED, 0, 0);
    prompts.CloseReflecting();
}

int CMiraDoc::ReadMemoryEvent()
{
    CDeviceMan* unit = GetUnit();
    if (!unit)
        return 1;
    CDataMan& store = unit->GetDataMan();
    CCommLink& link = m_contents->link;
    // A list taken over after the link went (a disconnect before it was reached) reads
    // nothing, and leaves no mark behind for the next connection to read.
    if (!link.IsOpen())
        return 0;
    store.SystemRecord(CDataMan::kSysCurrentMemory).flags |= PRF_READ;
    if (!ReadRecords(SCOPE_SYSTEM))
        return 0;
    const int memory = link.GetMemoryEventNumber() + 1;
    if (memory < 1 || memory > Layout0853::kMemories)
        return 1; // not a memory of the unit: nothing to take over
    // As the user's own store or recall, without asking and without sending it back.
    if (link.GetMemoryEventKind() != 0)
        StoreMemory(memory, FALSE, FALSE);
    else
        RecallMemory(memory, FALSE, FALSE, FALSE);
    SetModifiedFlag(TRUE);
    return 1;
}

int CMiraDoc::ReadChangedBlock(int block)
{
    CDeviceMan* unit = GetUnit();
    if (!unit)
        return 1;
    CCommLink& link = m_contents->link;
    if (!link.IsOpen())
        return 0;
    std::vector<int> params(2048);
    const int count = link.GetBlockParams(static_cast<BYTE>(block), params.data(), static_cast<int>(params.size()));
    if (count <= 0)
        return 1;
    CDataMan& store = unit->GetDataMan();
    const int transfer = store.GetTransferMemory();
    bool memoryRecords = false;
    for (int i = 0; i < count; ++i) {
        const int param = params[static_cast<std::size_t>(i)];
        if (param >= CDataMan::kSystemLinkBase && param < CDataMan::kSystemLinkBase + CDataMan::kSystemRecords) {
            store.SystemRecord(param - CDataMan::kSystemLinkBase).flags |= PRF_READ;
        } else if (param >= 0 && param < CDataMan::kMemoryRecords) {
            store.MemoryRecord(transfer, param).flags |= PRF_READ;
            memoryRecords = true;
        }
    }
    if (!ReadRecords(SCOPE_SYSTEM | SCOPE_MEMORY))
        return 0;
    if (memoryRecords)
        store.SetEditedFlag(TRUE);
    SetModifiedFlag(TRUE);
    return 1;
}
