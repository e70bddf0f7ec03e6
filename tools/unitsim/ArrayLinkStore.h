#pragma once
#include "ILinkStore.h"

#include <array>

// A parameter store in plain arrays that keeps the store's send- and read-list rules. It lets
// the engine run without a document: in the unit simulator's tools, the frame fuzzer and the
// engine tests.
class ArrayLinkStore final : public ILinkStore
{
public:
    ArrayLinkStore();
    // Back to the state of a new store, without allocating one.
    void Reset();

    void SetLink(ILinkEngine* link) override { m_link = link; }
    ILinkEngine* GetLink() const { return m_link; }

    int BuildSendList(BYTE* out, int scope) override;
    int BuildReadList(BYTE* out, int scope) override;
    BOOL AreRunFlagsSet(int address, int count, int step, BYTE bits) override;
    void ClearRunFlags(int address, int count, int step, BYTE bits) override;
    void PutParamValue(int index, DWORD value) override { TransferRecord(index).value = value; }
    void SetParam(int index, DWORD value, BYTE flags, BOOL noEdited) override;
    ParamRecord& SystemRecord(int index) override { return m_system[Clamp(index, 512)]; }
    ParamRecord& TransferRecord(int index) override;
    const ParamRecord& ShownRecord(int index) override;
    void SetUnitStamp(int stamp, DWORD value) override { m_unitStamps[Clamp(stamp, 17)] = value; }
    void SetUnitSlotWords(DWORD first, DWORD second, const BYTE raw[9]) override;

    ParamRecord& MemoryRecord(int memory, int index) { return m_memories[Clamp(memory, 17)][Clamp(index, 905)]; }
    // Marks every record of the scope with bits (PRF_SEND or PRF_READ).
    void MarkAll(int scope, BYTE bits);
    int CountFlagged(int scope, BYTE bits) const;
    DWORD UnitStamp(int stamp) const { return m_unitStamps[Clamp(stamp, 17)]; }
    DWORD UnitSlotWord(int i) const { return m_slotWords[Clamp(i, 2)]; }
    const BYTE* UnitSlotCodes() const { return m_slotCodes.data(); }
    int SetParamCalls() const { return m_setParamCalls; }

private:
    static std::size_t Clamp(int i, int n) { return static_cast<std::size_t>(i < 0 ? 0 : (i >= n ? n - 1 : i)); }
    int Pack(ParamRecord& r, int address, BYTE* out, int& inRun);

    ILinkEngine* m_link = nullptr;
    std::array<ParamRecord, 512> m_system{};
    std::array<std::array<ParamRecord, 905>, 17> m_memories{};
    std::array<DWORD, 17> m_unitStamps{};
    std::array<DWORD, 2> m_slotWords{};
    std::array<BYTE, 9> m_slotCodes{};
    int m_setParamCalls = 0;
};
