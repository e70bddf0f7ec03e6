/*
 * Binds the link engine's store interface to one CDataMan, which it holds by reference and does
 * not own.
 */
#pragma once
#include "ILinkStore.h"

class CDataMan;

// Lets the link engine work on a unit's parameter store.
class CDataManLinkStore final : public ILinkStore
{
public:
    // Explicit, so a CDataMan never turns into a link store through an implicit conversion.
    explicit CDataManLinkStore(CDataMan& store) : m_store(store) {}

    CDataMan* DataMan() override { return &m_store; }
    void SetLink(ILinkEngine* link) override;
    int BuildSendList(BYTE* out, int scope) override;
    int BuildReadList(BYTE* out, int scope) override;
    BOOL AreRunFlagsSet(int address, int count, int step, BYTE bits) override;
    void ClearRunFlags(int address, int count, int step, BYTE bits) override;
    void PutParamValue(int index, DWORD value) override;
    void SetParam(int index, DWORD value, BYTE flags, BOOL noEdited) override;
    ParamRecord& SystemRecord(int index) override;
    ParamRecord& TransferRecord(int index) override;
    const ParamRecord& ShownRecord(int index) override;
    void SetUnitStamp(int stamp, DWORD value) override;
    void SetUnitSlotWords(DWORD first, DWORD second, const BYTE raw[9]) override;

private:
    // This is a reference, not a copy: the CDataMan given to the constructor must outlive this
    // adapter, and DataMan() hands out its address.
    CDataMan& m_store;
};
