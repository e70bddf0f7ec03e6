// The unit's block managers: created on first use, one per block and memory, kept in lists
// and handed out by element type; and the opening of a block's editor pages in the tab bars.
#include "CDev0853.h"
#include "CDeviceArray.h"
#include "CWndMan.h"
#include "IBlockManagerFactory.h"
#include "IEditorFrame.h"
#include "IUnitAutomation.h"
#include "UserMessages.h"

namespace {

using L = Layout0853;

// True only when the list has a first manager and that manager already has views open; an empty
// list counts as having none.
bool HasViews(const CWndManList& list)
{
    return !list.empty() && !list.front()->GetViews().empty();
}

// Gives null for an empty list, so callers can test the result instead of the list.
CWndMan* First(const CWndManList& list)
{
    return list.empty() ? nullptr : list.front();
}

} // namespace

CDev0853::CDev0853() = default;

// The response managers hold curve sets of the other managers, so they go first. Edit-data
// managers are also in the base's owning list, which deletes them; only the stored
// memories' managers are deleted here.
CDev0853::~CDev0853()
{
    // The key's third element is the memory number. Lists of stored memories (above 0) own their
    // managers and delete them here. Lists of the edit data are only cleared, because DeleteAll on
    // the base's list frees those managers just after.
    DestroyManagerList(MLK_TOTAL_RESPONSE, 0, 0);
    for (int j = 0; j < L::kMaxOutputs; ++j)
        DestroyManagerList(MLK_XOVER_RESPONSE, j, 0);
    for (auto& [key, list] : m_managerLists) {
        if (std::get<2>(key) > 0)
            for (CWndMan* manager : list)
                delete manager;
        list.clear();
    }
    GetManagers().DeleteAll();
    // The factory's shared state is reset only when the device array holds at most one unit. With
    // no array it is left alone.
    const CDeviceArray* array = GetDeviceArray();
    if (array && array->GetUnitCount() <= 1)
        if (IBlockManagerFactory* factory = GetBlockManagerFactory())
            factory->ResetStatics();
}

// ---- lists

CWndManList& CDev0853::GetList(ManagerListKind kind, int channel, int memory)
{
    // Any memory of 0 or below maps to key 0, so memory -1 and memory 0 name the same edit-data
    // list. For example, GetTrimManList(-1) and GetList(MLK_TRIM, 0, 0) return one list. The map's
    // operator[] creates an empty list on first lookup.
    return m_managerLists[ListKey{kind, channel, memory > 0 ? memory : 0}];
}

CWndManList& CDev0853::GetManagerList(int index, int type)
{
    // Every case asks for the edit data (memory -1). Output-delay and crossover types are ranges
    // checked after the switch; a crossover type's channel is its offset from ET_XOVER_FIRST. Any
    // other type, known or not, falls through to the matrix list.
    switch (type) {
    case ET_TRIM: return GetTrimManList(-1);
    case ET_INPUT_EQ: return GetInputEqManList(index, -1);
    case ET_INPUT_COMP: return GetInputCompManList();
    case ET_GATE: return GetGateManList(-1);
    case ET_INPUT_FADER: return GetInputFaderManList(-1);
    case ET_OUTPUT_FADER: return GetOutputFaderManList(-1);
    case ET_OUTPUT_FILTER: return GetOutputFilterManList(index, -1);
    case ET_OUTPUT_COMP: return GetOutputCompManList();
    case ET_ECHO: return GetEchoManList(-1);
    case ET_FBS: return GetFbsManList(-1);
    case ET_MODULE: return GetModuleManList(index, -1);
    default: break;
    }
    if (IsOutputDelayType(type))
        return GetDelayManList(-1);
    if (IsXoverType(type))
        return GetXoverManList(type - ET_XOVER_FIRST, -1);
    return GetMatrixManList();
}

void CDev0853::AdoptManager(ManagerListKind kind, int channel, int memory, CWndMan* manager)
{
    GetList(kind, channel, memory).push_back(manager);
    // Edit-data managers also join the base's owning list, which later deletes them. A stored
    // memory's manager lives only in this map, and this class deletes it.
    if (memory <= 0)
        GetManagers().AddTail(manager);
}

void CDev0853::DestroyManagerList(ManagerListKind kind, int channel, int memory)
{
    CWndManList& list = GetList(kind, channel, memory);
    // The map's list is emptied before any manager is removed or deleted. This way it never points
    // at a manager that is already gone.
    CWndManList doomed;
    doomed.swap(list);
    for (CWndMan* manager : doomed) {
        if (memory <= 0)
            RemoveManager(manager);
        else
            delete manager;
    }
}

void CDev0853::ResetManagers(int memory)
{
    const int key = memory > 0 ? memory : 0;
    // For the edit data, views are released and the response managers destroyed first, because
    // they hold curve sets of the block managers cleared below.
    if (key == 0) {
        ReleaseManagerViews();
        DestroyManagerList(MLK_TOTAL_RESPONSE, 0, 0);
        for (int j = 0; j < L::kMaxOutputs; ++j)
            DestroyManagerList(MLK_XOVER_RESPONSE, j, 0);
    }
    for (auto& [k, list] : m_managerLists) {
        if (std::get<2>(k) != key)
            continue;
        if (key > 0) {
            for (CWndMan* manager : list)
                delete manager;
        }
        list.clear(); // the edit data's managers go with the owning list below
    }
    // The base reset runs only for the edit data and gets the caller's value unchanged, which may
    // be -1.
    if (key == 0)
        CDeviceMan::ResetManagers(memory);
}

// ---- factories

CWndMan* CDev0853::MakeManager(int cls, int memory, int arg, int a, int b, const std::string& title,
                               bool configure)
{
    IBlockManagerFactory* factory = GetBlockManagerFactory();
    // Returns null when there is no factory, when construction fails, or when configuration is
    // asked for and fails. In that last case the half-made manager is deleted here.
    if (factory == nullptr)
        return nullptr;
    const auto managerClass = static_cast<BlockManagerClass>(cls);
    CWndMan* manager = factory->Construct(managerClass, &Store(), memory, arg);
    if (manager == nullptr)
        return nullptr;
    if (configure && !factory->Configure(manager, managerClass, a, b, memory)) {
        delete manager;
        return nullptr;
    }
    manager->SetName(title);
    return manager;
}

CWndManList& CDev0853::Obtain(ManagerListKind kind, int channel, int memory, int cls, int arg, int a,
                              int b, const std::string& title, bool configure)
{
    CWndManList& list = GetList(kind, channel, memory);
    // At most one manager is made, and only into an empty list. If creation fails the list stays
    // empty, so the next call tries again; the caller always gets the same list reference back.
    if (list.empty())
        if (CWndMan* manager = MakeManager(cls, memory, arg, a, b, title, configure))
            AdoptManager(kind, channel, memory, manager);
    return list;
}

CWndManList& CDev0853::GetTrimManList(int memory)
{
    return Obtain(MLK_TRIM, 0, memory, BMC_TRIM, 0, 1, memory, "Trim");
}

CWndManList& CDev0853::GetInputFaderManList(int memory)
{
    return Obtain(MLK_INPUT_FADER, 0, memory, BMC_GAIN, 0, 1, memory, "Fader");
}

CWndManList& CDev0853::GetInputCompManList()
{
    // The input compressor, matrix and output compressor have no memory parameter: they always
    // work on the edit data.
    return Obtain(MLK_INPUT_COMP, 0, -1, BMC_COMP, 0, 1, 0, "Comp/Leveler");
}

CWndManList& CDev0853::GetGateManList(int memory)
{
    return Obtain(MLK_GATE, 0, memory, BMC_AUTOMIX, 0, 1, 0, "GATE");
}

CWndManList& CDev0853::GetMatrixManList()
{
    return Obtain(MLK_MATRIX, 0, -1, BMC_MATRIX, 0, 0, 0, "Matrix");
}

CWndManList& CDev0853::GetOutputFaderManList(int memory)
{
    CWndManList& list = GetList(MLK_OUTPUT_FADER, 0, memory);
    if (!list.empty())
        return list;
    // The output fader manager is made only when at least one output has fader records in that
    // memory. Otherwise the empty list is returned and the check is repeated on the next call.
    bool anyFader = false;
    for (int j = 0; j < GetOutputCount() && !anyFader; ++j)
        anyFader = Store().CountBlockRecords(j, ET_OUTPUT_FADER, memory) > 0;
    if (!anyFader)
        return list;
    return Obtain(MLK_OUTPUT_FADER, 0, memory, BMC_GAIN, 0, 0, memory, "Fader");
}

CWndManList& CDev0853::GetOutputCompManList()
{
    return Obtain(MLK_OUTPUT_COMP, 0, -1, BMC_COMP, 0, 0, 0, "Comp");
}

CWndManList& CDev0853::GetDelayManList(int memory)
{
    return Obtain(MLK_DELAY, 0, memory, BMC_DELAY, 0, memory, 0, "Delay");
}

CWndManList& CDev0853::GetEchoManList(int memory)
{
    return Obtain(MLK_ECHO, 0, memory, BMC_ECHO, 0, 0, 0, "Effect/Echo");
}

CWndManList& CDev0853::GetFbsManList(int memory)
{
    return Obtain(MLK_FBS, 0, memory, BMC_FBS, 0, memory, 0, "FBS");
}

CWndManList& CDev0853::GetModuleManList(int slot, int memory)
{
    CWndManList& list = GetList(MLK_MODULE, slot, memory);
    // A slot outside 0 to kInputSlots-1 gets an empty list, and no card lookup is done.
    if (!list.empty() || slot < 0 || slot >= L::kInputSlots)
        return list;
    const int code = GetSlotModule(slot);
    int cls = -1;
    if (code == L::kModuleTwoChannel)
        cls = BMC_MOD2CH;
    else if (code == L::kModuleLineSelect || code == L::kModuleLineSelectDigital)
        cls = BMC_MOD4CH;
    else if (code == L::kModuleTwoChannel167)
        cls = BMC_MOD2CH167;
    if (cls < 0)
        return list; // a card without an editor
    // Module managers are never passed to Configure; the card's code goes in as the construction
    // argument, and the slot's module name becomes the title.
    CWndMan* manager = MakeManager(cls, memory, code, 0, 0, GetModuleName(slot), false);
    if (manager == nullptr)
        return list;
    if (cls != BMC_MOD4CH)
        GetBlockManagerFactory()->ClearCurrentInput(manager);
    AdoptManager(MLK_MODULE, slot, memory, manager);
    return list;
}

CWndManList& CDev0853::GetInputEqManList(int input, int memory)
{
    CWndManList& list = GetList(MLK_INPUT_EQ, input, memory);
    if (!list.empty() || input < 0 || input >= L::kMaxInputs)
        return list;
    // The PEQ manager is tried only once the EQ manager exists. Its own list is separate and not
    // returned here.
    Obtain(MLK_INPUT_EQ, input, memory, BMC_EQ, 0, input, ET_INPUT_EQ, "HPF/PEQ");
    if (!list.empty())
        GetInputPeqManList(input, memory);
    return list;
}

CWndManList& CDev0853::GetInputPeqManList(int input, int memory)
{
    CWndManList& list = GetList(MLK_INPUT_PEQ, input, memory);
    // Besides the bounds check, a PEQ manager needs input-EQ records for that input in this
    // memory.
    if (!list.empty() || input < 0 || input >= L::kMaxInputs
        || Store().CountBlockRecords(input, ET_INPUT_EQ, memory) <= 0)
        return list;
    Obtain(MLK_INPUT_PEQ, input, memory, BMC_PEQ, 0, input, ET_INPUT_EQ, "HPF/PEQ");
    // For the edit data the PEQ manager is made its own partner.
    if (!list.empty() && memory <= 0)
        GetBlockManagerFactory()->SetPartner(list.front(), list.front());
    return list;
}

CWndManList& CDev0853::GetOutputFilterManList(int j, int memory)
{
    CWndManList& list = GetList(MLK_OUTPUT_FILTER, j, memory);
    if (!list.empty() || j < 0 || j >= L::kMaxOutputs)
        return list;
    // When the output's crossover is combined, its records are counted under the crossover-filter
    // type. The manager still gets ET_OUTPUT_FILTER as its block type.
    const int countType = IsXoverCombined(j, memory) ? ET_XOVER_FILTER_FIRST : ET_OUTPUT_FILTER;
    if (Store().CountBlockRecords(j, countType, memory) > 0)
        return Obtain(MLK_OUTPUT_FILTER, j, memory, BMC_EQ, 0, j, ET_OUTPUT_FILTER, "Filter");

    // The two-part bank: the part of type 9 first, then for the edit data the type-8 part.
    if (Store().CountBlockRecords(j, ET_OUTPUT_COMP, memory) > 0)
        Obtain(MLK_OUTPUT_FILTER, j, memory, BMC_EQ, 0, j, ET_OUTPUT_COMP, "Comp");
    // A stored memory gets only the first part of the bank. If that output has no compressor
    // records, its list stays empty.
    if (memory > 0)
        return list;
    CWndManList& second = GetList(MLK_OUTPUT_FILTER_B, j, memory);
    if (second.empty() && Store().CountBlockRecords(j, ET_OUTPUT_FILTER, memory) > 0) {
        Obtain(MLK_OUTPUT_FILTER_B, j, memory, BMC_EQ, 0, j, ET_OUTPUT_FILTER, "Filter");
        // The two parts are made partners of each other only when both exist.
        if (!list.empty() && !second.empty()) {
            GetBlockManagerFactory()->SetPartner(list.front(), second.front());
            GetBlockManagerFactory()->SetPartner(second.front(), list.front());
        }
    }
    return list;
}

CWndMan* CDev0853::GetSecondFilterMan(int output, int memory)
{
    // The filter lists are built first, so that the second part exists whenever its records do.
    // Null when there is none.
    GetOutputFilterManList(output, memory);
    return First(GetList(MLK_OUTPUT_FILTER_B, output, memory));
}

CWndManList& CDev0853::GetXoverManList(int output, int memory)
{
    CWndManList& list = GetList(MLK_XOVER, output, memory);
    // An output whose crossover group size is 0 or less gets no crossover manager.
    if (!list.empty() || GetXoverGroupSize(output, memory) <= 0)
        return list;
    Obtain(MLK_XOVER, output, memory, BMC_XOVER, 0, output, memory, "Xover");
    // The driver alignment only follows its crossover, so that it stays the second entry.
    if (!list.empty())
        if (CWndMan* shortDelay = MakeManager(BMC_SHORT_DELAY, memory, 0, output, memory, "Driver Alignment"))
            AdoptManager(MLK_XOVER, output, memory, shortDelay);
    return list;
}

CWndMan* CDev0853::GetShortDelayMan(int output, int memory)
{
    CWndManList& list = GetXoverManList(output, memory);
    // The driver alignment is the second entry; null when it failed to be made.
    return list.size() >= 2 ? *std::next(list.begin()) : nullptr;
}

CCurveSet* CDev0853::FirstCurveSet(CWndManList& list, int channel)
{
    IBlockManagerFactory* factory = GetBlockManagerFactory();
    // Null when there is no factory or the list is empty. A channel of -1 is passed where a list
    // holds one manager for one channel.
    return (factory && !list.empty()) ? factory->GetCurveSet(list.front(), channel) : nullptr;
}

CWndManList& CDev0853::GetXoverResponseManList(int h)
{
    CWndManList& list = GetList(MLK_XOVER_RESPONSE, h, 0);
    // n is the size of the group headed by output h in the edit data. A non-null result from
    // MakeManager means the factory exists, so it is used below unchecked.
    const int n = GetXoverGroupSize(h, -1);
    if (!list.empty() || n <= 0)
        return list;
    CWndMan* response = MakeManager(BMC_RESPONSE, -1, 0, 0, 0, "Xover Response", false);
    if (response == nullptr)
        return list;
    IBlockManagerFactory* factory = GetBlockManagerFactory();
    factory->InitResponseBlock(response, h);
    // Member i traces output h+i. Members that would reach kMaxOutputs or beyond are skipped, so a
    // group near the last output gets fewer traces.
    for (int i = 0; i < n && h + i < L::kMaxOutputs; ++i) {
        CCurveSetList chain;
        auto add = [&chain](CCurveSet* set) {
            if (set)
                chain.push_back(set);
        };
        // A combined group puts the crossover's curve for member i and then the driver alignment's
        // in front of the output filter. Missing curve sets are left out by add.
        if (IsXoverCombined(h)) {
            CWndManList& xover = GetXoverManList(h, -1);
            if (!xover.empty()) {
                add(factory->GetCurveSet(xover.front(), i));
                if (CWndMan* shortDelay = GetShortDelayMan(h, -1))
                    add(factory->GetCurveSet(shortDelay, i));
            }
        }
        add(FirstCurveSet(GetOutputFilterManList(h + i, -1), -1));
        factory->AddTrace(response, h + i, chain);
    }
    factory->AddCombinedTrace(response);
    // The response manager joins its list only after every trace is built.
    AdoptManager(MLK_XOVER_RESPONSE, h, 0, response);
    return list;
}

CWndManList& CDev0853::GetTotalRespManList()
{
    CWndManList& list = GetList(MLK_TOTAL_RESPONSE, 0, 0);
    if (!list.empty())
        return list;
    CWndMan* total = MakeManager(BMC_TOTAL_RESPONSE, -1, 0, 0, 0, "Output Response", false);
    if (total == nullptr)
        return list;
    IBlockManagerFactory* factory = GetBlockManagerFactory();
    factory->AttachScale(total);
    CWndManList& trim = GetTrimManList(-1);
    CWndManList& inComp = GetInputCompManList();
    CWndManList& inFader = GetInputFaderManList(-1);
    CWndManList& matrix = GetMatrixManList();
    const int inputs = GetInputCount(), outputs = GetOutputCount();
    auto add = [](CCurveSetList& chain, CCurveSet* set) {
        if (set)
            chain.push_back(set);
    };
    // Pass 0 builds each input's own chain. Pass 1 builds the mic-bus chain from the same four
    // sets with the FBS curve appended.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < inputs; ++i) {
            CCurveSetList chain;
            add(chain, FirstCurveSet(trim, i));
            add(chain, FirstCurveSet(inFader, i));
            add(chain, FirstCurveSet(inComp, i));
            add(chain, FirstCurveSet(GetInputEqManList(i, -1), -1));
            if (pass == 0) {
                factory->BuildInputChain(total, i, chain);
            } else {
                add(chain, FirstCurveSet(GetFbsManList(-1), -1));
                factory->BuildMicBusChain(total, i, chain);
            }
        }
    }
    // Columns run from 0 to outputs inclusive, so 4 outputs give 5 matrix columns (0 to 4).
    for (int c = 0; c <= outputs; ++c) {
        CCurveSetList chain;
        add(chain, FirstCurveSet(matrix, c));
        factory->BuildMatrixColumn(total, c, chain);
    }
    for (int j = 0; j < outputs; ++j) {
        CCurveSetList chain;
        const int h = GetXoverGroupHead(j);
        // j-h is output j's position in its group. For example, head 2 and output 3 take the
        // crossover's curve set 1.
        if (h >= 0 && h < L::kMaxOutputs && IsXoverCombined(h))
            add(chain, FirstCurveSet(GetXoverManList(h, -1), j - h));
        add(chain, FirstCurveSet(GetOutputFilterManList(j, -1), -1));
        add(chain, FirstCurveSet(GetOutputFaderManList(-1), j));
        add(chain, FirstCurveSet(GetOutputCompManList(), j));
        factory->BuildOutputChain(total, j, chain);
        for (int k = 0; k < inputs; ++k) {
            // The source is the first input with a non-zero matrix point into output j. With none,
            // SetSource is not called for that output.
            if (GetMatrixPoint(k, j, -1) != 0) {
                factory->SetSource(total, k, j);
                break;
            }
        }
    }
    AdoptManager(MLK_TOTAL_RESPONSE, 0, 0, total);
    return list;
}

// ---- editor opening

int CDev0853::OpenEditorPages(CWndManList& list, int channel, int page)
{
    // Returns 0 for an empty list or after building tabs, and 1 when the pages were already open
    // and only the channel changed. It returns -1 when no contents bar exists.
    if (list.empty())
        return 0;
    if (HasViews(list)) {
        list.front()->SetCurrentChannel(channel);
        return 1;
    }
    IEditorFrame* frame = GetEditorFrame();
    ITabBar* bar = frame ? frame->GetContentsBar() : nullptr;
    if (bar == nullptr)
        return -1;
    // The bar is switched off while all tabs are rebuilt; only the manager at position page is
    // marked to activate.
    bar->ShowBar(0);
    bar->RemoveAllTabs();
    int n = 0;
    for (CWndMan* manager : list) {
        manager->SetCurrentChannel(channel);
        manager->SetTabIndex(n);
        manager->SetActivateFlag(n == page ? 1 : 0);
        manager->CreateTabPages(bar);
        ++n;
    }
    bar->ShowBar(1);
    return 0;
}

CWndMan* CDev0853::OpenElementEditor(int index, int type, int page)
{
    const IUnitDocument* document = GetDocument();
    // While data comes in from the unit no editor is opened, and null is returned.
    if (document && document->IsReceivingFromUnit())
        return nullptr;
    CWndManList& list = GetManagerList(index, type);
    const int rc = OpenEditorPages(list, index, page);
    if (rc == -1)
        return nullptr;
    if (rc == 1)
        SendToViews(UM_VALUESCHANGED, 0, 0); // every view reloads its values

    IEditorFrame* frame = GetEditorFrame();
    // The response bar is shown when there is no frame or the frame wants it.
    const BOOL visible = (frame == nullptr || frame->IsResponseBarWanted()) ? TRUE : FALSE;
    if (type >= ET_XOVER_FILTER_FIRST && type <= ET_XOVER_FILTER_LAST) {
        // A crossover filter belongs to the group whose head GetXoverGroupHead gives for its
        // output.
        ShowXoverResponse(GetTotalRespManList(), GetXoverResponseManList(GetXoverGroupHead(index)), visible);
    } else if (IsXoverType(type)) {
        ShowXoverResponse(GetTotalRespManList(), GetXoverResponseManList(type - ET_XOVER_FIRST), visible);
        // A page above 0 returns that entry of the crossover list: page 1 is the driver alignment.
        // A page out of range, or negative, gives null.
        if (page != 0) {
            if (page > 0 && static_cast<std::size_t>(page) < list.size())
                return *std::next(list.begin(), page);
            return nullptr;
        }
    } else {
        ShowOutputResponse(GetTotalRespManList(), visible);
    }
    return First(list);
}

namespace {

void ShowBarWindow(ITabBar* bar, BOOL visible)
{
    if (visible)
        bar->Show();
    else
        bar->Hide();
}

} // namespace

void CDev0853::ShowOutputResponse(CWndManList& total, BOOL visible)
{
    IEditorFrame* frame = GetEditorFrame();
    ITabBar* bar = frame ? frame->GetResponseBar() : nullptr;
    if (bar == nullptr)
        return;
    // With the total response already shown, only tab 1 (a crossover response page) is dropped,
    // and the bar's visibility is left as it is.
    if (HasViews(total)) {
        bar->RemoveTab(1); // a crossover response page
        return;
    }
    bar->Hide();
    bar->ShowBar(0);
    bar->RemoveAllTabs();
    for (CWndMan* manager : total)
        manager->CreateTabPages(bar);
    bar->ShowBar(1);
    ShowBarWindow(bar, visible);
}

void CDev0853::ShowXoverResponse(CWndManList& total, CWndManList& xover, BOOL visible)
{
    // Nothing is rebuilt when both responses already have views.
    if (HasViews(total) && HasViews(xover))
        return;
    IEditorFrame* frame = GetEditorFrame();
    ITabBar* bar = frame ? frame->GetResponseBar() : nullptr;
    if (bar == nullptr)
        return;
    bar->Hide();
    // A total response that is already shown keeps its tab 0. Only tab 1 is replaced by the
    // crossover response of this group.
    if (HasViews(total)) {
        bar->RemoveTab(1);
    } else {
        bar->ShowBar(0);
        bar->RemoveAllTabs();
        if (!total.empty())
            total.front()->CreateTabPages(bar);
    }
    if (!xover.empty()) {
        xover.front()->SetTabIndex(1);
        xover.front()->CreateTabPages(bar);
    }
    bar->ShowBar(1);
    ShowBarWindow(bar, visible);
}

void CDev0853::AttachResponseItem(int index, int type, CGraphPoint* point)
{
    IBlockManagerFactory* factory = GetBlockManagerFactory();
    if (factory == nullptr)
        return;
    // A crossover filter point is added to its group's response as trace index-h.
    if (type >= ET_XOVER_FILTER_FIRST && type <= ET_XOVER_FILTER_LAST) {
        const int h = GetXoverGroupHead(index);
        if (h >= 0 && h < L::kMaxOutputs) {
            if (CWndMan* response = First(GetXoverResponseManList(h)))
                factory->AddTraceSource(response, index - h, point);
            if (GetDocument())
                if (IEditorFrame* frame = GetEditorFrame())
                    if (ITabBar* bar = frame->GetResponseBar())
                        bar->RemoveAllTabs();
            // A combined crossover destroys the group's response managers and reopens the editor
            // at page 0, which builds them again.
            if (IsXoverCombined(index)) {
                DestroyXoverResponseManList(h);
                OpenElementEditor(index, type, 0);
            }
        }
    }
    CWndMan* total = First(GetTotalRespManList());
    if (total == nullptr)
        return;
    // Input blocks refresh their input's traces, and output blocks rebuild their output's. Other
    // types change nothing in the total response.
    if (type == ET_TRIM || type == ET_INPUT_EQ || type == ET_INPUT_COMP || type == ET_INPUT_FADER) {
        factory->AddInputPoint(total, index, point);
        factory->RefreshBySource(total, index);
    } else if (type == ET_OUTPUT_FADER || type == ET_OUTPUT_FILTER || type == ET_OUTPUT_COMP
               || type == ET_ECHO || type == ET_FBS) {
        factory->AddOutputPoint(total, index, point);
        factory->RebuildOutput(total, index);
    }
}

BOOL CDev0853::ResetElement(int index, int type)
{
    // Always returns 1; a type without a manager resets nothing.
    if (CWndMan* manager = First(GetManagerList(index, type)))
        manager->ResetElement(index, type);
    return 1;
}
