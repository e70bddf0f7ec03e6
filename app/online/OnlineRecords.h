#pragma once
// What the document's on-line files share (the connection run, the comparison, the transfers and
// the restore after a failed reception): the items of the status window with their directions
// and states, and the record helpers. The record numbers themselves are the store's and the
// layout's (CDataMan.h, Layout0853.h).
#include "CDataMan.h"
#include "Layout0853.h"
#include "WinTypes.h"

namespace OnlineRecords {

// Items of a unit and what the status window shows of them.
constexpr int kItemNames = 0;
constexpr int kItemEditData = Layout0853::kMemories + 1; // after the names and Memory 1-16
constexpr int kItemCurrentMemory = kItemEditData + 1;
constexpr int kItems = CDataMan::kDataItems;

constexpr int kDirNone = 0;
constexpr int kDirToUnit = 1;
constexpr int kDirToPc = 2;
constexpr int kDirFixed = 3;

constexpr int kStateIdentical = 1;
constexpr int kStateDifferent = 2;
constexpr int kStateNoUnit = 3;
constexpr int kStateErrorModule = 6;
constexpr int kStateUpdate = 7;
constexpr int kStateComplete = 8;

constexpr DWORD kUnit1Present = 1U << 29;

inline void SetTransferMemory(CDataMan& store, int memory, BYTE operation, BOOL memoryFlag)
{
    ParamRecord& r = store.SystemRecord(CDataMan::kSysTransferMemory);
    r.value = static_cast<DWORD>(memory);
    r.attr = operation;
    r.word1 = memoryFlag ? (r.word1 | CDataMan::kMemoryTransferFlag) : (r.word1 & ~CDataMan::kMemoryTransferFlag);
}

inline void MarkSend(ParamRecord& r)
{
    r.flags = static_cast<BYTE>((r.flags & ~(PRF_READ | PRF_INFLIGHT)) | PRF_SEND);
}

inline bool IsValidMemory(int memory) { return memory >= 1 && memory <= Layout0853::kMemories; }

} // namespace OnlineRecords
