/*
 * Shows a CEQMan manager's curve sets in one graph. On construction the graph registers with the
 * manager, attaches itself to each of the manager's curve sets and loads a value scale for its
 * display kind. The kind comes from the manager for this graph's index. LoadScale installs the
 * matching scale object and takes the frequency range, value range and step from the manager,
 * while the overrides here clamp range and step by kind. Detach unhooks the graph from its curves
 * and its manager; Forget only drops the pointers, for when both are already destroyed.
 */
#include "CResponseGraph.h"

#include "CCurveSet.h"
#include "CDelayScale.h"
#include "CEQMan.h"
#include "CPhaseScale.h"
#include "EQConstants.h"

#include <QWidget>
#include <algorithm>

CResponseGraph::CResponseGraph(CEQMan* manager, int index) : m_manager(manager)
{
    graphIndex = index;
    if (m_manager)
        m_manager->AddGraph(this);
    Refresh();
    LoadScale();
}

CResponseGraph::~CResponseGraph()
{
    // Unhooking on destruction leaves neither the manager nor any curve holding a pointer to this
    // graph.
    Detach();
}

void CResponseGraph::Detach()
{
    for (CCurveSet* curve : m_curves)
        curve->DetachGraph(this);
    m_curves.clear();
    if (m_manager)
        m_manager->RemoveGraph(this);
    m_manager = nullptr;
}

void CResponseGraph::Refresh()
{
    if (!m_manager) {
        m_curves.clear();
        return;
    }
    // A curve the manager dropped is gone already (it let go of its graphs first).
    COwningPtrArray<CCurveSet>& sets = m_manager->GetCurveSets();
    // Find checks each old curve against the manager's live sets, so DetachGraph is called only on
    // sets that still exist.
    for (CCurveSet* curve : m_curves)
        if (sets.Find(curve) >= 0)
            curve->DetachGraph(this);
    m_curves.clear();
    for (int i = 0; i < sets.GetSize(); ++i) {
        // Null slots in the manager's array are skipped, so m_curves keeps only live sets, in the
        // manager's order.
        if (CCurveSet* curve = sets.GetAt(i)) {
            curve->AttachGraph(this);
            m_curves.push_back(curve);
        }
    }
    Invalidate(FALSE);
}

double CResponseGraph::Limit(int kind)
{
    return kind == DISPLAY_PHASE ? 180.0 : 120.0;
}

int CResponseGraph::GetDisplayKind() const
{
    // Clamped to 0–2, so an out-of-range option from the manager still maps to a kind the graph
    // handles (5 becomes 2); without a manager, amplitude is shown.
    return m_manager ? std::clamp(m_manager->GetDisplayKind(graphIndex), 0, 2) : DISPLAY_AMPLITUDE;
}

// The argument is ignored; the kind is re-read from the manager in LoadScale.
void CResponseGraph::SetDisplayKind(int)
{
    // The kind is the manager's (shared by the equaliser-family editors); the axes follow it.
    LoadScale();
}

void CResponseGraph::Forget()
{
    m_curves.clear();
    m_manager = nullptr;
    Invalidate(FALSE);
}

void CResponseGraph::UseScaleOf(int kind)
{
    // m_scaleKind starts at -1, so the first call always installs a scale; a repeat of the same
    // kind keeps the current scale object.
    if (kind == m_scaleKind)
        return;
    m_scaleKind = kind;
    if (kind == DISPLAY_PHASE)
        SetValueScale(std::make_unique<CPhaseScale>());
    else if (kind == DISPLAY_GROUP_DELAY)
        SetValueScale(std::make_unique<CDelayScale>());
    else
        SetValueScale(nullptr);
}

void CResponseGraph::LoadScale()
{
    const int kind = GetDisplayKind();
    UseScaleOf(kind);
    if (m_manager) {
        CGraphFrame::SetFrequencyRange(20.0, 20000.0);
        CGraphFrame::SetFrequencyRange(m_manager->GetFreqLow(), m_manager->GetFreqHigh());
        const double step = m_manager->GetScaleStep(kind);
        // The same step goes to both calls, and each is clamped by the overrides below.
        SetValueRange(m_manager->GetScaleBottom(kind), m_manager->GetScaleTop(kind), step);
        SetValueStep(step);
    }
    Invalidate(TRUE);
}

BOOL CResponseGraph::SetValueRange(double bottom, double top, double step)
{
    const double limit = Limit(GetDisplayKind());
    // For example, a phase bottom of -200 becomes -180, and an amplitude top of 150 becomes 120.
    return CGraphFrame::SetValueRange(std::clamp(bottom, -limit, limit), std::clamp(top, -limit, limit), step);
}

BOOL CResponseGraph::SetValueStep(double step)
{
    const bool phase = GetDisplayKind() == DISPLAY_PHASE;
    // Phase steps lie in 10–30 and other kinds in 1–20; a phase step of 5 becomes 10, and an
    // amplitude step of 25 becomes 20.
    return CGraphFrame::SetValueStep(std::clamp(step, phase ? 10.0 : 1.0, phase ? 30.0 : 20.0));
}

BOOL CResponseGraph::HasMeasuredResponse() const
{
    return std::any_of(m_curves.begin(), m_curves.end(), [](const CCurveSet* c) { return c->HasMeasuredData(); });
}

// The recalc flag is ignored; only a repaint of the host window is requested, and without a host
// window nothing happens.
BOOL CResponseGraph::Invalidate(BOOL)
{
    if (hostWindow)
        hostWindow->update();
    return TRUE;
}

void CResponseGraph::Draw(QPainter* painter)
{
    // The frame goes down first so the curves are painted over it, in the manager's order.
    CGraphFrame::Draw(painter);
    for (CCurveSet* curve : m_curves)
        curve->Draw(painter, this);
}
