/*
 * Adapts one CDataMan to the ILinkStore interface the link engine uses. Every method forwards to
 * the referenced store, and the record accessors choose which of its memories a record comes from.
 */
#include "CDataManLinkStore.h"

#include "CDataMan.h"

#include <cstring>

void CDataManLinkStore::SetLink(ILinkEngine* link)
{
    m_store.SetLink(link);
}

int CDataManLinkStore::BuildSendList(BYTE* out, int scope)
{
    return m_store.BuildSendList(out, scope);
}

int CDataManLinkStore::BuildReadList(BYTE* out, int scope)
{
    return m_store.BuildReadList(out, scope);
}

BOOL CDataManLinkStore::AreRunFlagsSet(int address, int count, int step, BYTE bits)
{
    return m_store.AreRunFlagsSet(address, count, step, bits);
}

void CDataManLinkStore::ClearRunFlags(int address, int count, int step, BYTE bits)
{
    m_store.ClearRunFlags(address, count, step, bits);
}

void CDataManLinkStore::PutParamValue(int index, DWORD value)
{
    m_store.PutParamValue(index, value);
}

void CDataManLinkStore::SetParam(int index, DWORD value, BYTE flags, BOOL noEdited)
{
    m_store.SetParam(index, value, flags, noEdited);
}

ParamRecord& CDataManLinkStore::SystemRecord(int index)
{
    return m_store.SystemRecord(index);
}

ParamRecord& CDataManLinkStore::TransferRecord(int index)
{
    // The memory is asked for on every call, so the same index can reach a different record once
    // the store's transfer memory changes.
    return m_store.MemoryRecord(m_store.GetTransferMemory(), index);
}

const ParamRecord& CDataManLinkStore::ShownRecord(int index)
{
    return m_store.MemoryRecord(-1, index);
}

void CDataManLinkStore::SetUnitStamp(int stamp, DWORD value)
{
    m_store.UnitStamp(stamp).value = value;
}

void CDataManLinkStore::SetUnitSlotWords(DWORD first, DWORD second, const BYTE raw[9])
{
    m_store.UnitSlotWord() = first;
    m_store.UnitSlot9Word() = second;
    // Exactly 9 bytes are copied, so raw must hold at least 9.
    std::memcpy(m_store.UnitRawSlotCodes(), raw, 9);
}
