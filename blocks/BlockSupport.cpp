/*
 * Reads unit facts out of bit fields of a store's records, sets and clears the undo and replay
 * globals for the life of a scope, and takes the entries of a replayed step. The redo stream is
 * written before the entries are handed back in reverse order. It also adds an editor's further
 * tabs with the manager current, and prints centred cells.
 */
#include "BlockSupport.h"
#include "CDataMan.h"
#include "CPageWriter.h"
#include "IEditorFrame.h"
#include "NumberFormatting.h"
#include "ILinkEngine.h"
#include "UndoGates.h"

#include <algorithm>
#include <cstdarg>

std::string FormatText(const char* format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    // Formats into a 256-byte stack buffer, which is then copied into the returned string.
    FormatNumberIntoV(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

int GetInputCount(const CDataMan& store)
{
    // Inputs sit in bits 24-27 of the word and outputs in bits 20-23. For example, 0x0C800000
    // gives 12 inputs and 8 outputs.
    return static_cast<int>((store.SystemRecord(Layout0853::kSysIoConfig).value >> 24) & 0xF);
}

int GetOutputCount(const CDataMan& store)
{
    return static_cast<int>((store.SystemRecord(Layout0853::kSysIoConfig).value >> 20) & 0xF);
}

int GetUnitNumber(const CDataMan& store)
{
    return static_cast<int>(store.SystemRecord(Layout0853::kSysUnitNumber).value);
}

bool IsLinkWordSet(const CDataMan& store, int linkRecord, int memory)
{
    // The whole top byte is compared, so a top byte of 2 or 0x81 counts as unlinked.
    return (store.MemoryRecord(memory, linkRecord).value >> 24) == 1;
}

bool HasLinkGroup(const CDataMan& store, int record)
{
    return store.MemoryRecord(-1, record).LinkGroup() != 0;
}

UndoGateClosed::UndoGateClosed()
{
    g_bRecordUndo = FALSE;
}

UndoGateClosed::~UndoGateClosed()
{
    // Sets TRUE whatever the value was before, so an inner gate reopens recording when it ends.
    g_bRecordUndo = TRUE;
}

ReplayingFlag::ReplayingFlag()
{
    g_bReplaying = TRUE;
}

ReplayingFlag::~ReplayingFlag()
{
    g_bReplaying = FALSE;
}

std::vector<CDeviceMan::ChangeEntry> TakeReplayEntries(CWndMan& manager, CArchive& saved, CArchive& redo,
                                                       const std::vector<int>& records)
{
    std::vector<CDeviceMan::ChangeEntry> entries = CDeviceMan::ReadStepEntries(saved, records);
    for (const CDeviceMan::ChangeEntry& entry : entries)
        manager.WriteChangeRecords(redo, entry.record, entry.code);
    // The list is reversed only after the redo stream is written, so the redo stream keeps the
    // saved order.
    std::reverse(entries.begin(), entries.end());
    return entries;
}

void AddFurtherTabPages(CWndMan& manager, ITabBar* host, const std::vector<TabPage>& pages)
{
    ViewOpenRequest request;
    CDeviceMan* unit = manager.GetUnit();
    request.document = unit ? unit->GetDocument() : nullptr;
    request.activate = 0;
    CurrentManagerScope current(&manager);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        request.viewClass = pages[i].viewClass;
        request.title = pages[i].title;
        // Tab 0 is the editor's first page, so the further pages start at 1.
        request.tabIndex = static_cast<int>(i) + 1;
        host->AddTab(request);
    }
}

void PrintCentredCell(CPageWriter* writer, const std::string& text, int width, int borders)
{
    writer->PrintCell(text, width, 1, borders, PCA_CENTER);
}
