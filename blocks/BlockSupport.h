#pragma once
// Small helpers the block managers share: fields of value words, the stereo pair links, the
// send loop and the undo gates of a replay.
#include "CDeviceMan.h"
#include "CWndMan.h"
#include "WinTypes.h"

#include <string>
#include <vector>

class CDataMan;
class CPageWriter;
class ITabBar;

// Signed fields of a value word.
inline int HighHalf(DWORD v) { return static_cast<int>(static_cast<std::int16_t>(v >> 16)); }
inline int LowHalf(DWORD v) { return static_cast<int>(static_cast<std::int16_t>(v & 0xFFFF)); }
inline int SignedByteAt(DWORD v, int shift) { return static_cast<int>(static_cast<std::int8_t>((v >> shift) & 0xFF)); }
inline int TopByte(DWORD v) { return SignedByteAt(v, 24); }
inline DWORD WithHighHalf(DWORD v, int x) { return (v & 0xFFFFu) | (static_cast<DWORD>(x & 0xFFFF) << 16); }
inline DWORD WithLowHalf(DWORD v, int x) { return (v & 0xFFFF0000u) | static_cast<DWORD>(x & 0xFFFF); }
inline DWORD WithByteAt(DWORD v, int shift, int x)
{
    return (v & ~(0xFFu << shift)) | (static_cast<DWORD>(x & 0xFF) << shift);
}

// printf into a std::string, numbers as the C locale writes them.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Channel counts from the unit configuration word (system record 5).
int GetInputCount(const CDataMan& store);
int GetOutputCount(const CDataMan& store);
// The unit number (system record 4).
int GetUnitNumber(const CDataMan& store);
// A stereo pair is linked when the top byte of its link word is exactly 1.
bool IsLinkWordSet(const CDataMan& store, int linkRecord, int memory = -1);
// c XOR 1 for 0 .. last, else -1.
inline int PairPartner(int channel, int last) { return channel >= 0 && channel <= last ? channel ^ 1 : -1; }
// Whether the record carries a link group (bits 8-15 of word 1).
bool HasLinkGroup(const CDataMan& store, int record);

// Closes the undo gate for the life of the scope (a replayed change must record nothing) and
// opens it again however the change ends.
class UndoGateClosed
{
public:
    UndoGateClosed();
    ~UndoGateClosed();
    UndoGateClosed(const UndoGateClosed&) = delete;
    UndoGateClosed& operator=(const UndoGateClosed&) = delete;
};

// Points g_pCurrentWndMan at a manager while it asks a tab bar for further pages, and clears
// it however that ends.
class CurrentManagerScope
{
public:
    explicit CurrentManagerScope(CWndMan* manager) { g_pCurrentWndMan = manager; }
    ~CurrentManagerScope() { g_pCurrentWndMan = nullptr; }
    CurrentManagerScope(const CurrentManagerScope&) = delete;
    CurrentManagerScope& operator=(const CurrentManagerScope&) = delete;
};

// A further page of a block editor: its view class and tab title.
struct TabPage
{
    const char* viewClass;
    const char* title;
};

// Adds the pages after an editor's first one as tabs 1, 2, ... of the bar, none of them made
// active, with the manager current while the bar creates them.
void AddFurtherTabPages(CWndMan& manager, ITabBar* host, const std::vector<TabPage>& pages);

// Sets g_bReplaying for the life of the scope.
class ReplayingFlag
{
public:
    ReplayingFlag();
    ~ReplayingFlag();
    ReplayingFlag(const ReplayingFlag&) = delete;
    ReplayingFlag& operator=(const ReplayingFlag&) = delete;
};

// The entries of a replayed step, matched to its record list. The present contents of each
// record go to the redo stream first, before anything is written back, so that the opposite
// step holds the state after the edit; the entries come back newest first, so a record the
// step holds twice ends at its oldest value.
std::vector<CDeviceMan::ChangeEntry> TakeReplayEntries(CWndMan& manager, CArchive& saved, CArchive& redo,
                                                       const std::vector<int>& records);

// One line high, centred: the cell of almost every block table.
void PrintCentredCell(CPageWriter* writer, const std::string& text, int width, int borders);
