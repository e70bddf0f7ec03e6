/*
 * Installs itself as the block manager factory for as long as it exists and puts the previous
 * factory back when destroyed. It maps each BlockManagerClass to a concrete manager. A caller
 * creates a manager with Construct and then passes it to Configure with the same class. The other
 * methods take a generic CWndMan and act only when a dynamic_cast to the expected manager type
 * succeeds; otherwise they do nothing or return nullptr. While it exists, it also gives the
 * equaliser managers a source of graph scales that are stored on each unit.
 */
#include "CBlockManagerFactory.h"
#include "CAutomixMan.h"
#include "CCompMan.h"
#include "CDelayMan.h"
#include "CDev0853.h"
#include "CEQMan.h"
#include "CEchoMan.h"
#include "CFBSMan.h"
#include "CGainMan.h"
#include "CMatrixMan.h"
#include "CMod2ch167Man.h"
#include "CMod2chMan.h"
#include "CMod4chMan.h"
#include "CPEQMan.h"
#include "CResponseMan.h"
#include "CResponseTrace.h"
#include "CScaleSettingsList.h"
#include "CShortDelayMan.h"
#include "CTotalRespCurveGroup.h"
#include "CTotalRespMan.h"
#include "CTrimMan.h"
#include "CXoverMan.h"

#include <memory>

namespace {

// The graph scales of a unit, created on first use and kept with the unit.
ScaleSettings* UnitScaleSettings(CDeviceMan* unit, int block, int subKey)
{
    // Only a CDev0853 unit can hold graph scales; any other unit, or a null one, gets nullptr.
    auto* q530 = dynamic_cast<CDev0853*>(unit);
    if (q530 == nullptr)
        return nullptr;
    // The list is created lazily and stored on the unit, so later lookups for any block of that
    // unit share the same list.
    if (!q530->GetGraphSettings())
        q530->SetGraphSettings(std::make_shared<CScaleSettingsList>());
    // The static_cast assumes the unit's stored settings object is a CScaleSettingsList, as the
    // one created above is.
    return static_cast<CScaleSettingsList*>(q530->GetGraphSettings().get())->Lookup(block, subKey);
}

template <typename T>
T* As(CWndMan* manager)
{
    // Yields nullptr for a null manager or one of another type, which is what lets the forwarding
    // methods below ignore managers they do not handle.
    return dynamic_cast<T*>(manager);
}

} // namespace

CBlockManagerFactory::CBlockManagerFactory()
{
    // Keeps the factory it replaced so the destructor can restore it; nested factories unwind
    // correctly only when destroyed in reverse order of creation.
    m_previous = SetBlockManagerFactory(this);
    CEQMan::SetScaleSettingsSource(UnitScaleSettings);
}

CBlockManagerFactory::~CBlockManagerFactory()
{
    // Withdraws the scale source before the factory is replaced, so equaliser managers stop
    // calling UnitScaleSettings once this object is gone.
    CEQMan::SetScaleSettingsSource(nullptr);
    SetBlockManagerFactory(m_previous);
}

CWndMan* CBlockManagerFactory::Construct(BlockManagerClass cls, CDataMan* store, int memory, int arg)
{
    // Only the four-channel module card takes arg. BMC_COUNT and any value outside the enumeration
    // fall through to nullptr.
    switch (cls) {
    case BMC_TRIM: return new CTrimMan(store, memory);
    case BMC_GAIN: return new CGainMan(store, memory);
    case BMC_COMP: return new CCompMan(store, memory);
    case BMC_AUTOMIX: return new CAutomixMan(store, memory);
    case BMC_MATRIX: return new CMatrixMan(store, memory);
    case BMC_DELAY: return new CDelayMan(store, memory);
    case BMC_SHORT_DELAY: return new CShortDelayMan(store, memory);
    case BMC_ECHO: return new CEchoMan(store, memory);
    case BMC_FBS: return new CFBSMan(store, memory);
    case BMC_MOD2CH: return new CMod2chMan(store, memory);
    case BMC_MOD2CH167: return new CMod2ch167Man(store, memory);
    case BMC_MOD4CH: return new CMod4chMan(store, memory, arg);
    case BMC_EQ: return new CEQMan(store, memory);
    case BMC_PEQ: return new CPEQMan(store, memory);
    case BMC_XOVER: return new CXoverMan(store, memory);
    case BMC_RESPONSE: return new CResponseMan(store, memory);
    case BMC_TOTAL_RESPONSE: return new CTotalRespMan(store, memory);
    case BMC_COUNT: break;
    }
    return nullptr;
}

BOOL CBlockManagerFactory::Configure(CWndMan* manager, BlockManagerClass cls, int a, int b, int memory)
{
    // Except for the default branch, the cast result is dereferenced unchecked, so manager must
    // really be of the class that cls names. Only FBS, XOVER and the equaliser pair report their
    // own result; the rest always report TRUE.
    switch (cls) {
    case BMC_TRIM: As<CTrimMan>(manager)->Configure(a, b); return TRUE;
    case BMC_GAIN: As<CGainMan>(manager)->Configure(a, b); return TRUE;
    // A nonzero a selects the input side of the dynamics block.
    case BMC_COMP: As<CCompMan>(manager)->Configure(a != 0 ? TRUE : FALSE); return TRUE;
    case BMC_AUTOMIX: As<CAutomixMan>(manager)->Configure(a); return TRUE;
    case BMC_MATRIX: As<CMatrixMan>(manager)->Configure(); return TRUE;
    case BMC_DELAY: As<CDelayMan>(manager)->Configure(a); return TRUE;
    case BMC_SHORT_DELAY: As<CShortDelayMan>(manager)->Configure(a, b); return TRUE;
    case BMC_ECHO: As<CEchoMan>(manager)->Configure(); return TRUE;
    case BMC_FBS: return As<CFBSMan>(manager)->Configure(a);
    case BMC_XOVER: return As<CXoverMan>(manager)->ConfigureGroup(a, b);
    case BMC_EQ:
    // EQ and PEQ managers are configured through the CEQMan interface, and only they receive
    // memory.
    case BMC_PEQ: return As<CEQMan>(manager)->Configure(a, b, memory);
    default: return TRUE; // the module cards and the response managers need none
    }
}

void CBlockManagerFactory::SetPartner(CWndMan* manager, CWndMan* partner)
{
    // If partner is not a CEQMan, the equaliser is handed nullptr as its partner.
    if (CEQMan* eq = As<CEQMan>(manager))
        eq->SetPartner(As<CEQMan>(partner));
}

void CBlockManagerFactory::ClearCurrentInput(CWndMan* manager)
{
    // The two-channel cards are tried in order; managers of any other class are left untouched.
    if (auto* card = As<CMod2chMan>(manager))
        card->ClearCurrentInput();
    else if (auto* card167 = As<CMod2ch167Man>(manager))
        card167->ClearCurrentInput();
}

// The equaliser-family managers and the level, dynamics, routing and alignment blocks have
// curve sets; the module cards, echo, delay and gate blocks give none.
CCurveSet* CBlockManagerFactory::GetCurveSet(CWndMan* manager, int channel)
{
    // The first cast that succeeds decides which manager answers.
    if (const CEQMan* eq = As<CEQMan>(manager))
        return eq->GetCurveSet(channel);
    if (const auto* trim = As<CTrimMan>(manager))
        return trim->GetCurveSet(channel);
    if (const auto* fader = As<CGainMan>(manager))
        return fader->GetCurveSet(channel);
    if (const auto* comp = As<CCompMan>(manager))
        return comp->GetCurveSet(channel);
    if (const auto* matrix = As<CMatrixMan>(manager))
        return matrix->GetCurveSet(channel);
    if (auto* alignment = As<CShortDelayMan>(manager))
        return alignment->GetCurveSet(channel);
    return nullptr;
}

void CBlockManagerFactory::InitResponseBlock(CWndMan* response, int head)
{
    if (auto* r = As<CResponseMan>(response))
        r->InitBlock(head);
}

void CBlockManagerFactory::AddTrace(CWndMan* response, int output, const CCurveSetList& chain)
{
    if (auto* r = As<CResponseMan>(response))
        r->AddTrace(output, &chain);
}

void CBlockManagerFactory::AddCombinedTrace(CWndMan* response)
{
    if (auto* r = As<CResponseMan>(response))
        r->AddCombinedTrace();
}

void CBlockManagerFactory::AddTraceSource(CWndMan* response, int trace, CGraphPoint* point)
{
    // A trace index the response manager does not have is ignored rather than created.
    if (auto* r = As<CResponseMan>(response))
        if (CResponseTrace* t = r->GetTrace(trace))
            t->AddSource(point);
}

void CBlockManagerFactory::AttachScale(CWndMan* total)
{
    if (auto* t = As<CTotalRespMan>(total))
        t->AttachScale();
}

void CBlockManagerFactory::BuildInputChain(CWndMan* total, int input, const CCurveSetList& chain)
{
    if (auto* t = As<CTotalRespMan>(total))
        t->BuildInputChain(input, &chain);
}

void CBlockManagerFactory::BuildMicBusChain(CWndMan* total, int input, const CCurveSetList& chain)
{
    if (auto* t = As<CTotalRespMan>(total))
        t->BuildMicBusChain(input, &chain);
}

void CBlockManagerFactory::BuildMatrixColumn(CWndMan* total, int column, const CCurveSetList& chain)
{
    if (auto* t = As<CTotalRespMan>(total))
        t->BuildMatrixColumn(column, &chain);
}

void CBlockManagerFactory::BuildOutputChain(CWndMan* total, int output, const CCurveSetList& chain)
{
    if (auto* t = As<CTotalRespMan>(total))
        t->BuildOutputChain(output, &chain);
}

void CBlockManagerFactory::SetSource(CWndMan* total, int source, int output)
{
    if (auto* t = As<CTotalRespMan>(total))
        t->SetSource(source, output);
}

void CBlockManagerFactory::AddInputPoint(CWndMan* total, int input, CGraphPoint* point)
{
    if (auto* t = As<CTotalRespMan>(total))
        t->AddInputPoint(input, point);
}

void CBlockManagerFactory::AddOutputPoint(CWndMan* total, int output, CGraphPoint* point)
{
    // The point joins an output chain that already exists, so BuildOutputChain must have run for
    // this output first; otherwise nothing is added.
    if (auto* t = As<CTotalRespMan>(total))
        if (CTotalRespCurveGroup* group = t->GetOutputChain(output))
            group->AddCurve(point, TRUE);
}

void CBlockManagerFactory::RefreshBySource(CWndMan* total, int input)
{
    if (auto* t = As<CTotalRespMan>(total))
        t->RefreshBySource(input);
}

void CBlockManagerFactory::RebuildOutput(CWndMan* total, int output)
{
    if (auto* t = As<CTotalRespMan>(total))
        t->RebuildOutput(output);
}

void CBlockManagerFactory::ResetStatics()
{
    // CEQMan is the only manager class whose statics this resets.
    CEQMan::ResetStatics();
}
