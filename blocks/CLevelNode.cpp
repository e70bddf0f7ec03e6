/*
 * Builds graph points whose single coefficient object holds a plain gain or delay value read
 * through a per-point Reader callback, grouped in one CLevelNode per channel and held by
 * CLevelNodes. AddElement creates a point, lists it and binds it to a record. UpdateCoefficients
 * takes the point out of its owners, rebuilds or refreshes its coefficient from the Reader for the
 * shown memory (-1), and puts it back. The node's kind decides which coefficient class a point
 * creates and whether the Reader's flag means polarity or on.
 */
#include "CLevelNode.h"

#include "CAttnCoef.h"
#include "CCompCoef.h"
#include "CDelayCoef.h"
#include "CGainCoef.h"
#include "CTrimCoef.h"
#include "EQFilterType.h"

CLevelNode::CLevelNode(CWndMan* manager, int channel, CoefKind kind) : m_kind(kind)
{
    m_manager = manager;
    m_channel = channel;
}

CGraphPoint* CLevelNode::AddElement(int record, CDataMan* store, int memory, Reader reader)
{
    CreateEngineFor(memory);
    auto* point = new CLevelElement(this, std::move(reader));
    // In the list first, so that the binding's recalculation multiplies it in once.
    m_points.Add(point);
    point->Bind(record, store, 0, TRUE, memory);
    return point;
}

void CLevelNode::UpdatePoints()
{
    // Null entries in the list are skipped.
    for (CGraphPoint* point : m_points.Elements())
        if (point)
            point->UpdateCoefficients(FALSE);
}

void CLevelNode::RefreshPoints()
{
    for (CGraphPoint* point : m_points.Elements())
        if (point) {
            point->UpdateCoefficients(FALSE);
            point->InvalidateOwners();
        }
}

CLevelElement::CLevelElement(CLevelNode* node, CLevelNode::Reader reader)
    : CGraphPoint(node), m_reader(std::move(reader))
{
}

int CLevelElement::GetType(int) const
{
    // Only delay nodes report a delay type; all gain kinds report EQ_GAIN.
    return Kind() == CLevelNode::KindDelay ? EQ_DELAY : EQ_GAIN;
}

double CLevelElement::GetGain(int memory) const
{
    // Without a reader the gain is 0, which also makes the point inactive.
    return m_reader ? m_reader(memory).amount : 0.0;
}

BOOL CLevelElement::IsInverted(int memory) const
{
    // For dynamics and delay the flag means on or off, not polarity, so these never report
    // inversion.
    if (Kind() == CLevelNode::KindDynamics || Kind() == CLevelNode::KindDelay)
        return FALSE;
    return m_reader && m_reader(memory).flag != 0;
}

int CLevelElement::IsOn(int memory) const
{
    // Dynamics and delay are on as their flag says; the gain kinds are always on.
    if (Kind() == CLevelNode::KindDynamics || Kind() == CLevelNode::KindDelay)
        return m_reader ? m_reader(memory).flag : 0;
    return 1;
}

BOOL CLevelElement::IsActive(int memory) const
{
    // A point counts as active only with a nonzero amount, so 0 dB or a delay of 0 samples is
    // inactive.
    return GetGain(memory) != 0.0;
}

void CLevelElement::SetCoefficient(int memory)
{
    // The point owns at most one coefficient; before RebuildCoefficients has created it, or
    // without a reader, nothing is set.
    CEQCoef* coef = m_coefficients.GetSize() > 0 ? m_coefficients.GetAt(0) : nullptr;
    if (coef == nullptr || !m_reader)
        return;
    const CLevelNode::Value value = m_reader(memory);
    switch (Kind()) {
    case CLevelNode::KindFader: static_cast<CGainCoef*>(coef)->SetGain(value.amount, value.flag); break;
    case CLevelNode::KindTrim: static_cast<CTrimCoef*>(coef)->SetGain(value.amount, value.flag); break;
    // A crosspoint has no polarity: the flag is ignored and 0 is passed.
    case CLevelNode::KindCrosspoint: static_cast<CAttnCoef*>(coef)->SetGain(value.amount, 0); break;
    case CLevelNode::KindDynamics:
        static_cast<CCompCoef*>(coef)->SetGain(value.amount, value.flag != 0 ? TRUE : FALSE);
        break;
    case CLevelNode::KindDelay: {
        // A negative delay becomes 0 before the unsigned conversion, and fractions are dropped:
        // 12.7 samples gives 12.
        const double samples = value.amount < 0.0 ? 0.0 : value.amount;
        static_cast<CDelayCoef*>(coef)->SetDelay(static_cast<unsigned int>(samples), value.flag != 0 ? TRUE : FALSE);
        break;
    }
    }
}

void CLevelElement::RebuildCoefficients(int memory)
{
    m_coefficients.Clear();
    // One coefficient class per point, matching the single coefficient created below.
    m_coefClasses.assign(1, GetType(memory));
    switch (Kind()) {
    case CLevelNode::KindFader: m_coefficients.Add(new CGainCoef); break;
    case CLevelNode::KindTrim: m_coefficients.Add(new CTrimCoef); break;
    case CLevelNode::KindCrosspoint: m_coefficients.Add(new CAttnCoef); break;
    case CLevelNode::KindDynamics: m_coefficients.Add(new CCompCoef); break;
    case CLevelNode::KindDelay: m_coefficients.Add(new CDelayCoef); break;
    }
    // The new coefficient takes the reader's value at once.
    SetCoefficient(memory);
}

// The coefficients are set, not computed: pure gains and delays have nothing to compute.
void CLevelElement::UpdateCoefficients(BOOL rebuild)
{
    // The point leaves its owners while its coefficient changes and rejoins afterwards, so they
    // take the new value in place of the old.
    RemoveFromOwners();
    // The first update rebuilds because no coefficient exists yet.
    if (rebuild || m_coefficients.GetSize() == 0)
        RebuildCoefficients(-1);
    else
        SetCoefficient(-1);
    AddToOwners();
}

void CLevelElement::InvalidateOwners()
{
    // A point without a coefficient has nothing in its owners to invalidate.
    if (m_coefficients.GetSize() > 0)
        CGraphPoint::InvalidateOwners();
}

CLevelNode* CLevelNodes::Add(CWndMan* manager, int channel, CLevelNode::CoefKind kind)
{
    m_nodes.push_back(std::make_unique<CLevelNode>(manager, channel, kind));
    return m_nodes.back().get();
}

CLevelNode* CLevelNodes::Get(int channel) const
{
    // Channels outside 0 .. count - 1 give null.
    return channel >= 0 && channel < static_cast<int>(m_nodes.size()) ? m_nodes[static_cast<std::size_t>(channel)].get()
                                                                       : nullptr;
}

void CLevelNodes::RefreshAll()
{
    for (auto& node : m_nodes)
        node->RefreshPoints();
}
