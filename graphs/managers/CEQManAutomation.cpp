// The equaliser family's own interface for plug-ins: the bands of the block and their texts.
#include "CEQMan.h"

#include "CGraphPoint.h"

namespace {

// Answers the plug-in interface from the manager it was built with. Every call returns 0 and hands
// its result back through the out-parameter, so a caller tells nothing apart by the return value.
class CEQInfoPart final : public IEQBlockInfo
{
public:
    explicit CEQInfoPart(const CEQMan& manager) : m_manager(manager) {}

    int GetPointCount(int* count) override
    {
        *count = m_manager.GetPointCount();
        return 0;
    }

    int CountActivePoints(int memory, int* count) override
    {
        *count = m_manager.CountActivePoints(memory);
        return 0;
    }

    // kind picks the text: 0 type name, 1 frequency, 2 gain, 3 Q, 4 on state. Any other kind, or
    // an index with no point, leaves the text empty.
    int GetValueText(int point, int kind, int memory, std::string* text) override
    {
        text->clear();
        const CGraphPoint* p = m_manager.GetPoint(point);
        if (p == nullptr)
            return 0;
        switch (kind) {
        case 0: *text = p->GetTypeName(memory); break;
        case 1: *text = p->GetFrequencyText(memory); break;
        case 2: *text = p->GetGainText(memory); break;
        case 3: *text = p->GetQText(memory); break;
        case 4: *text = p->GetOnText(memory); break;
        default: break;
        }
        return 0;
    }

    int IsPointActive(int point, int memory, int* active) override
    {
        const CGraphPoint* p = m_manager.GetPoint(point);
        *active = p != nullptr && p->IsActive(memory) ? 1 : 0;
        return 0;
    }

private:
    const CEQMan& m_manager;
};

} // namespace

// Built on the first request and owned by the manager; the returned pointer, and the part's
// reference to the manager, last only as long as this manager.
IEQBlockInfo* CEQMan::GetEQBlockInfo()
{
    if (!m_eqInfo)
        m_eqInfo = std::make_unique<CEQInfoPart>(*this);
    return m_eqInfo.get();
}
