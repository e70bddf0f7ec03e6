#pragma once
#include "ILinkEngine.h"
#include "Layout0853.h"
#include "ParamRecord.h"

#include <functional>
#include <vector>

class CArchive;
class CDataManRegistry;
class CDeviceMan;

// One record of a block as CollectBlockRecords lists it.
struct BlockRecordEntry
{
    int index = 0;
    ParamRecord record;
};

// A unit's parameter store: the unit-wide system records, the edit data and sixteen memories
// of parameter records, spare copies for comparing with a unit, and the flag bits that tell
// the link what still has to be sent to or read from the unit. Every reader and writer of
// parameters goes through it. User-interface thread only.
class CDataMan
{
public:
    static constexpr int kSystemRecords = 512;
    static constexpr int kMemoryRecords = 905;
    static constexpr int kMemoryImages = 1 + Layout0853::kMemories; // 0 = edit data, 1-16 = Memory 1-16
    static constexpr int kDataItems = Layout0853::kMemories + 3; // 0 names, 1-16 memories, 17 edit data, 18 current memory
    static constexpr int kSystemLinkBase = 905;   // link address of system record 0
    static constexpr int kMaxRunRecords = 4;      // a head and up to three continuations
    static constexpr int kSendListMax = 2 + 7 * kMaxRunRecords; // longest BuildSendList result
    // The base section of the document file, of templates and of a copied unit: system records
    // 0-223 and records 0-739 of every memory; the rest travels in the extension section.
    static constexpr int kBaseSystemRecords = 224;
    static constexpr int kBaseMemoryRecords = 740;
    static constexpr int kExtSystemRecords = kSystemRecords - kBaseSystemRecords;
    static constexpr int kExtMemoryRecords = kMemoryRecords - kBaseMemoryRecords;

    // System records the store itself gives meaning to; the unit's other records are named
    // in Layout0853.h.
    static constexpr int kSysCurrentMemory = 7;
    static constexpr int kSysStampFirst = 8;      // 8 names stamp, 8 + m stamp of Memory m
    static constexpr DWORD kNoStamp = 0xFFFFFFFF; // a stamp's time: the unit holds the memory without one
    static constexpr int kSysTransferMemory = 45;
    static constexpr DWORD kMemoryTransferFlag = 1U; // word 1 of the transfer memory: a memory moves, not an edit
    static constexpr int kSysShownMemory = 46;
    static constexpr int kSysSlotWord = 263;

    static constexpr DWORD kDataVersion3 = 0x30000;

    CDataMan();
    virtual ~CDataMan();
    CDataMan(const CDataMan&) = delete;
    CDataMan& operator=(const CDataMan&) = delete;

    // --- wiring -------------------------------------------------------------------------
    CDeviceMan* GetOwner() const { return m_owner; }
    void SetOwner(CDeviceMan* owner) { m_owner = owner; }
    CDataManRegistry* GetRegistry() const { return m_registry; }
    void SetRegistry(CDataManRegistry* registry) { m_registry = registry; } // the registry's Add/Remove
    ILinkEngine* GetLink() const { return m_link; }
    void SetLink(ILinkEngine* link) { m_link = link; } // attach (nullptr detaches)
    // The link is attached and its port is open.
    bool IsLinkOpen() const;

    // --- direct record access (the unit, the document and the link engine use it) -------
    ParamRecord& SystemRecord(int index) { return m_system[index]; }
    const ParamRecord& SystemRecord(int index) const { return m_system[index]; }
    // memory -1 is the shown memory.
    ParamRecord& MemoryRecord(int memory, int index) { return Image(memory)[index]; }
    const ParamRecord& MemoryRecord(int memory, int index) const { return Image(memory)[index]; }
    ParamRecord* GetSystemBlock() { return m_system; }
    const ParamRecord* GetSystemBlock() const { return m_system; }
    ParamRecord* GetMemoryImage(int memory) { return Image(memory); }
    const ParamRecord* GetMemoryImage(int memory) const { return Image(memory); }
    int GetShownMemory() const;
    int GetTransferMemory() const;

    // Value words the link stores for link addresses 913-929 (the unit's own stamps).
    ParamRecord& UnitStamp(int item) { return m_unitStamps[item]; }
    // Module codes as the unit reports them: slots 1-8 (slot 1 in bits 28-31), slot 9 in
    // bits 28-31 of the second word, and the nine raw codes as received.
    DWORD& UnitSlotWord() { return m_unitSlotWord; }
    DWORD& UnitSlot9Word() { return m_unitSlot9Word; }
    BYTE* UnitRawSlotCodes() { return m_unitRawCodes; }

    int& ItemCompare(int item) { return m_itemCompare[item]; }
    int GetItemDecision(int item) const { return m_itemDecision[item]; }

    // --- edited flag ----------------------------------------------------------------------
    BOOL IsEdited() const { return m_edited; }
    void SetEditedFlag(BOOL edited);

    // --- single-record writers ------------------------------------------------------------
    void SetParam(int index, DWORD value, BYTE flags, BOOL noEdited);
    void SetParamFrom(int index, const DWORD* value);
    void SetParamAttr(int index, BYTE attr);
    void SetParamWord1And2(int index, DWORD word1, DWORD word2);
    void SetParamRecord(int index, ParamRecord rec);
    void SetParamWords(int index, int count, DWORD value0, DWORD value1, DWORD value2, DWORD value3,
                       BYTE flags);
    void SetParamRecords(int index, int count, DWORD value0, DWORD value1, DWORD value2, DWORD value3,
                         DWORD word1, DWORD word2, BYTE attr);
    void PutParamRecord(int index, const ParamRecord* rec);
    void PutParamValue(int index, DWORD value);
    void InitParam(int index, int type, DWORD value, BYTE flags);
    void InitParamItem(int index, int item, int type, DWORD value, BYTE flags);
    void InitParamRun(int index, int count, int type, DWORD value0, DWORD value1, DWORD value2,
                      DWORD value3, BYTE flags);
    void InitParamRunItem(int index, int count, int item, int type, DWORD value0, DWORD value1,
                          DWORD value2, DWORD value3, BYTE flags);
    void SetParamAllMemories(int index, DWORD value, BYTE flags);
    void SetStampRecord(int index, ParamRecord rec);

    // --- lookups (memory -1 = the shown memory) -------------------------------------------
    int GetBlockRecordIndex(int channel, int type, int item, int memory) const;
    int CountBlockRecords(int channel, int type, int memory) const;
    int GetBlockRecord(int channel, int type, int item, ParamRecord* out, int memory) const;
    int CollectBlockRecords(int channel, int type, std::vector<BlockRecordEntry>& entries, int memory) const;
    int GetChannelLinkCount(int channel, int memory) const;
    int FindGroupHeadChannel(int channel, int memory) const;

    // --- memories, checksums, stamps, spare copies ----------------------------------------
    void RecallMemory(int memory);
    void StoreMemory(int dest, int src, DWORD stamp);
    void StoreAllMemories(DWORD stamp);
    BOOL SendMemoryRecall();
    int CountKeyPendingBytes() const;
    WORD GetMemoryChecksum(int memory) const;
    WORD GetNamesChecksum() const;
    void SaveMemoryToSpare(int spare, int memory);
    void RestoreMemoryFromSpare(int spare, int memory);
    void SaveSystemToSpare(int spare);
    void RestoreSystemFromSpare(int spare);
    void SetMemoryFlags(int memory, BYTE bits);
    void ClearMemoryFlags(int memory, BYTE bits);
    void SetCompareSystemFlags(BYTE bits);
    // The system records that hold names and options, compared with a unit's and sent as one
    // item, in ascending order.
    static void ForEachCompareSystemRecord(const std::function<void(int)>& visit);
    void ClearSystemFlags(BYTE bits);
    BOOL CompareSpareMemories(int a, int b) const;
    BOOL CompareWithMemory(int memory) const;
    BOOL CompareSpareSystem(int spare) const;
    const ParamRecord* GetSpareMemory(int spare) const { return m_spareMemories[spare]; }
    const ParamRecord* GetSpareSystem(int spare) const { return m_spareSystem[spare]; }

    // --- send and read lists ---------------------------------------------------------------
    int CountPendingBytes(int scope, BOOL stopAtLimit) const;
    int CountFlagged(int scope, BYTE bits) const;
    int BuildSendList(BYTE* out, int scope);
    int PackSystemRecord(int index, BYTE* out, int* inRun);
    int PackMemoryRecord(int index, BYTE* out, int* inRun);
    // Writes the next read address; returns its length (0 or 2) and, through end, the end of
    // the written bytes.
    int BuildReadList(BYTE* out, int scope, BYTE** end = nullptr);
    int RequeueInFlight(int scope);
    BOOL AreRunFlagsSet(int address, int count, int step, BYTE bits) const;
    void ClearRunFlags(int address, int count, int step, BYTE bits);
    BOOL FlushPending();
    // Runs FlushPending until nothing of scope is marked to send: TRUE then. FALSE when a flush
    // fails, or when a pass takes no mark of scope away (a link whose scope or mode leaves them).
    BOOL FlushUntilEmpty(int scope);
    BOOL ReadFlagged();
    void SetItemState(int item, int state);

    // --- link groups -----------------------------------------------------------------------
    void FollowGroupValue(int index, const ParamRecord* rec, BYTE flags);
    void FollowGroupOn(int index, const ParamRecord* rec, BYTE flags);
    void FollowGroupMode(int index, const ParamRecord* rec, BYTE flags);
    BOOL FindGroupItem(int index, int group, int item, ParamRecord* out, int memory) const;
    void SyncSiblingRecords(int index, ParamRecord rec);
    void SyncSiblingValues(int index, DWORD value);
    static void GetSyncRange(int index, int* first, int* count);
    int FindGroupRecord(int group, int memory) const;
    int IsGroupLinked(int group, int memory) const;
    void MarkUsedGroups(std::vector<WORD>& used) const;
    int CountUsedGroups(WORD* used, int type) const;
    int CountUsedGroupsInUnit(WORD* used, int type) const;
    int GetFreeGroup() const;

    // --- block-wide setters ----------------------------------------------------------------
    void SetBlockOn(int channel, int type, BOOL on, BOOL noFlush);
    void SetBlockGroup(int channel, int type, int group, BOOL linked);
    void SetBlockValue(int channel, int type, DWORD value, BOOL noFlush);
    int SetBlockMode(int channel, int type, int level, int index);
    BOOL SetBlockModeRecords(int channel, int type, int level, int index);
    int SetGroupBlockMode(int channel, int type, int level);
    int SetFirstRecordMode(int channel, int type, int level);
    void RenumberBlockRecords(int channel, int type, int memory);
    void CopyLinkAttributes(int index, const ParamRecord* src, int what);

    // --- the document file ------------------------------------------------------------------
    // The base section (system records 0-223, records 0-739 of every memory); storing first
    // fills the old-layout places for older readers. A failed read leaves the store as it
    // was and throws CArchiveException (badIndex).
    void Serialize(CArchive& ar);
    virtual void ResetNewLayoutFields();
    virtual void ConvertLayout(BOOL toOld);
    virtual void ConvertLayoutFor(CArchive& ar);
    virtual void ConvertSystemLayout(BOOL toOld);
    // The extension section (system records 224-511, records 740-904); version is the file's.
    virtual void SerializeExtension(CArchive& ar, DWORD version);

    // --- the block clipboard archive --------------------------------------------------------
    void WriteBlock(int channel, int type, CArchive& ar);
    void WriteGroupBlock(int channel, int type, CArchive& ar);
    // Reads the archive's header (and some records) and answers whether it pastes into block
    // (type, channel) with paste kind kind. Archive exceptions pass to the caller.
    BOOL CanPasteBlock(int channel, int type, CArchive& ar, int kind);
    BOOL PasteHasLinkConflict(int channel, int type, CArchive& ar, int kind);

private:
    void ConvertToOldLayout();
    void ConvertFromOldLayout();
    void RepairNewLayoutFields(int memory);
    void GetUnitChannelCounts(int* inputs, int* outputs) const;

    ParamRecord* Image(int memory);
    const ParamRecord* Image(int memory) const;
    int ResolveMemory(int memory) const;
    ParamRecord* Shown() { return Image(-1); }
    ParamRecord* Transfer() { return m_memories[GetTransferMemory()]; }
    void MarkEditedIfShownIsEditData();
    int SlotModuleCode(int slot) const;
    int SearchRecords(const ParamRecord* image, int first, int count, int type, int item) const;
    int PackRecord(ParamRecord& record, int address, BYTE* out, int* inRun);
    // Flags passed on to the other records of a group: none while the link is open, so an
    // on-line edit sends only the record written.
    BYTE FlagsForGroup(BYTE flags) const { return IsLinkOpen() ? 0 : flags; }
    void ApplyModeToRecord(int index, int level);
    // Visits (item, index) of each record of the block in item order; FALSE when itemLimit
    // item numbers were tried before all counted records were found.
    BOOL WalkBlockItems(int channel, int type, int memory, int itemLimit,
                        const std::function<void(int, int)>& visit) const;
    void FollowGroupOnEverywhere(int index, const ParamRecord* rec, BYTE flags);
    void FollowGroupModeEverywhere(int index, const ParamRecord* rec, BYTE flags);
    BOOL CompareImages(const ParamRecord* a, const ParamRecord* b, int part, BOOL skipRow739) const;

    CDataManRegistry* m_registry = nullptr;
    CDeviceMan* m_owner = nullptr;
    ILinkEngine* m_link = nullptr;
    BOOL m_edited = FALSE;
    ParamRecord m_system[kSystemRecords];
    ParamRecord m_spareSystem[2][kSystemRecords];
    ParamRecord m_memories[kMemoryImages][kMemoryRecords];
    ParamRecord m_spareMemories[2][kMemoryRecords];
    ParamRecord m_unitStamps[kMemoryImages];
    DWORD m_unitSlotWord = 0;
    DWORD m_unitSlot9Word = 0;
    BYTE m_unitRawCodes[9] = {};
    int m_itemCompare[kDataItems] = {};
    int m_itemDecision[kDataItems] = {};
};
