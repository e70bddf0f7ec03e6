// The unit's automation interfaces: a thin forwarding layer over the unit's own operations.
#include "CDev0853.h"
#include "IUnitAutomation.h"

namespace {

// Returns the front manager, or null for an empty list.
CWndMan* First(const CWndManList& list)
{
    return list.empty() ? nullptr : list.front();
}

// Exposes unit counts, names and type texts to automation by forwarding each call to the unit it
// references; it must not outlive that unit.
class CUnitInfoPart final : public IUnitInfo
{
public:
    explicit CUnitInfoPart(CDev0853& unit) : m_unit(unit) {}
    int GetInputCount() const override { return m_unit.GetInputCount(); }
    int GetOutputCount() const override { return m_unit.GetOutputCount(); }
    std::string GetUnitName() const override { return m_unit.GetUnitName(); }
    std::string GetInputName(int i) const override { return m_unit.GetInputName(i); }
    std::string GetOutputName(int j) const override { return m_unit.GetOutputName(j); }
    std::string GetModelName() const override { return m_unit.GetModelName(); }
    std::string GetInputTypeText(int i) const override { return m_unit.GetInputTypeText(i); }
    std::string GetOutputTypeText(int j) const override { return m_unit.GetOutputTypeText(j); }
    std::string GetMemoryName(int m) const override { return m_unit.GetMemoryName(m); }
    void SetCurrentMemory(int memory) override
    {
        // Writes the shown-memory system record directly, with no range check, no undo step and no
        // send flag.
        m_unit.GetDataMan().SystemRecord(CDataMan::kSysShownMemory).value = static_cast<DWORD>(memory);
    }

private:
    CDev0853& m_unit;
};

// Each manager getter returns the first manager of the matching factory list, so a call can create
// the block's manager when the list is empty.
class CUnitBlocksPart final : public IUnitBlocks
{
public:
    explicit CUnitBlocksPart(CDev0853& unit) : u(unit) {}
    CWndMan* GetInputFaderMan(int memory) override { return First(u.GetInputFaderManList(memory)); }
    CWndMan* GetInputCompMan() override { return First(u.GetInputCompManList()); }
    CWndMan* GetMatrixMan() override { return First(u.GetMatrixManList()); }
    CWndMan* GetOutputFaderMan(int memory) override { return First(u.GetOutputFaderManList(memory)); }
    CWndMan* GetOutputCompMan() override { return First(u.GetOutputCompManList()); }
    CWndMan* GetDelayMan(int memory) override { return First(u.GetDelayManList(memory)); }
    CWndMan* GetInputPeqMan(int i, int memory) override { return First(u.GetInputPeqManList(i, memory)); }
    CWndMan* GetInputEqMan(int i, int memory) override { return First(u.GetInputEqManList(i, memory)); }
    CWndMan* GetXoverMan(int j, int memory) override { return First(u.GetXoverManList(j, memory)); }
    // The unit already returns a single manager or null for the short delay and the second filter,
    // so no list is involved.
    CWndMan* GetShortDelayMan(int j, int memory) override { return u.GetShortDelayMan(j, memory); }
    CWndMan* GetOutputFilterMan(int j, int memory) override { return First(u.GetOutputFilterManList(j, memory)); }
    CWndMan* GetSecondFilterMan(int j, int memory) override { return u.GetSecondFilterMan(j, memory); }
    int GetXoverGroupHead(int j, int memory) override { return u.GetXoverGroupHead(j, memory); }
    // The memory argument is ignored; flags always come from the unit's current data.
    int GetXoverFlags(int j, int) override { return u.GetXoverFlags(j); }
    int GetInputEqVariant(int i, int memory) override { return u.GetInputEqVariant(i, memory); }
    int GetInputEqType(int i, int memory) override { return u.GetInputEqType(i, memory); }
    int GetXoverGroupSize(int j, int memory) override { return u.GetXoverGroupSize(j, memory); }
    BOOL HasInputFader(int i, int memory) override { return u.HasInputFader(i, memory); }
    BOOL HasMatchingDelayRecords(int j, int memory) override { return u.HasMatchingDelayRecords(j, memory); }
    BOOL IsXoverCombined(int j, int memory) override { return u.IsXoverCombined(j, memory); }
    BOOL UsesPeqManager(int c, int memory) override { return u.UsesPeqManager(c, memory); }
    BOOL IsOutputFilterEmpty(int j, int memory) override { return u.IsOutputFilterEmpty(j, memory); }
    BOOL GetInputRowLayout(int c, int request, int memory, int* w, int* h) override
    {
        // The interface passes memory before the size pointers, while the unit takes it last, so
        // the arguments are reordered here.
        return u.GetInputRowLayout(c, request, w, h, memory);
    }
    BOOL GetOutputRowLayout(int c, int request, int memory, int* w, int* h) override
    {
        return u.GetOutputRowLayout(c, request, w, h, memory);
    }
    // The input column type depends only on the column; channel and memory are ignored.
    int GetInputColumnType(int, int column, int) override { return CDev0853::GetInputColumnType(column); }
    int GetOutputColumnType(int row, int column, int memory) override
    {
        return u.GetOutputColumnType(row, column, memory);
    }
    std::string GetElementTypeName(int type) override { return CDev0853::GetElementTypeName(type); }
    std::string GetElementGroupText(int index, int type, int memory) override
    {
        return u.GetElementGroupText(index, type, memory);
    }
    int GetElementProtectLevel(int index, int type, int memory) override
    {
        return u.GetElementProtectLevel(index, type, memory);
    }
    // The module, echo and feedback-suppression managers always come from edit data (memory -1).
    CWndMan* GetModuleMan(int slot) override { return First(u.GetModuleManList(slot, -1)); }
    CWndMan* GetEchoMan() override { return First(u.GetEchoManList(-1)); }
    CWndMan* GetFbsMan() override { return First(u.GetFbsManList(-1)); }

private:
    CDev0853& u;
};

} // namespace

IUnitInfo* CDev0853::GetUnitInfo()
{
    // Created on the first call and owned by the unit; later calls return the same object.
    if (!m_unitInfo)
        m_unitInfo = std::make_unique<CUnitInfoPart>(*this);
    return m_unitInfo.get();
}

IUnitBlocks* CDev0853::GetUnitBlocks()
{
    // Created lazily the same way, so every caller shares one instance for the unit's lifetime.
    if (!m_unitBlocks)
        m_unitBlocks = std::make_unique<CUnitBlocksPart>(*this);
    return m_unitBlocks.get();
}
