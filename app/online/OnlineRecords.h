#pragma once
// What the document's on-line files share (the connection run, the comparison, the transfers and
// the restore after a failed reception): the system records they read and write, the items of
// the status window with their directions and states, and the record helpers.
#include "CDataMan.h"
#include "WinTypes.h"

namespace OnlineRecords {

constexpr int kSysCurrentMemory = 7;
constexpr int kSysStampFirst = 8;
constexpr int kSysTransferMemory = 45;
constexpr int kSysUnitMemory = 48; // the unit's current memory minus 1
constexpr int kRecord739 = 739;

// Items of a unit and what the status window shows of them.
constexpr int kItemNames = 0;
constexpr int kItemEditData = 17;
constexpr int kItemCurrentMemory = 18;
constexpr int kItems = 19;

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
    ParamRecord& r = store.SystemRecord(kSysTransferMemory);
    r.value = static_cast<DWORD>(memory);
    r.attr = operation;
    r.word1 = memoryFlag ? (r.word1 | 1U) : (r.word1 & ~1U);
}

inline void MarkSend(ParamRecord& r)
{
    r.flags = static_cast<BYTE>((r.flags & ~(PRF_READ | PRF_INFLIGHT)) | PRF_SEND);
}

inline bool IsValidMemory(int memory) { return memory >= 1 && memory <= 16; }

} // namespace OnlineRecords
