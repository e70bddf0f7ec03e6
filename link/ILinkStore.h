#pragma once
#include "Layout0853.h"
#include "LinkBlockTable.h"
#include "ParamRecord.h"

class CDataMan;
class ILinkEngine;

// What the link engine needs of a unit's parameter store: the send and read lists, the
// block-wide flag test and clear, the value writers that answers use, and direct access to
// the records of the system block and the transfer memory. CDataMan is attached through an
// adapter, so the engine is tested against any store that keeps these rules.
class ILinkStore
{
public:
    virtual ~ILinkStore() = default;

    // The store this adapter stands for, when it is a CDataMan.
    virtual CDataMan* DataMan() { return nullptr; }
    // Points the store's link pointer at the engine (nullptr detaches).
    virtual void SetLink(ILinkEngine* link) = 0;

    // Next pending record of the scope with its run: 2-byte address, 7-byte packed records.
    virtual int BuildSendList(BYTE* out, int scope) = 0;
    // Next record of the scope to read: 2-byte address; its PRF_READ becomes PRF_INFLIGHT.
    virtual int BuildReadList(BYTE* out, int scope) = 0;
    virtual BOOL AreRunFlagsSet(int address, int count, int step, BYTE bits) = 0;
    virtual void ClearRunFlags(int address, int count, int step, BYTE bits) = 0;

    // Value word of a transfer-memory record, no flags touched.
    virtual void PutParamValue(int index, DWORD value) = 0;
    // The single-record writer of the shown memory.
    virtual void SetParam(int index, DWORD value, BYTE flags, BOOL noEdited) = 0;

    virtual ParamRecord& SystemRecord(int index) = 0;   // 0-511
    virtual ParamRecord& TransferRecord(int index) = 0; // 0-904 of the transfer memory
    virtual const ParamRecord& ShownRecord(int index) = 0; // 0-904 of the shown memory

    // The unit's own view of its stamps (system records 8-24) and module slots.
    virtual void SetUnitStamp(int stamp, DWORD value) = 0; // stamp 0-16
    virtual void SetUnitSlotWords(DWORD first, DWORD second, const BYTE raw[9]) = 0;

    int UnitId() { return static_cast<int>(SystemRecord(Layout0853::kSysUnitNumber).value); }
    // Record of a link parameter number (0-904 transfer memory, 905-1416 system block).
    ParamRecord& LinkRecord(int param)
    {
        return param >= LINK_SYSTEM_BASE ? SystemRecord(param - LINK_SYSTEM_BASE) : TransferRecord(param);
    }
};
