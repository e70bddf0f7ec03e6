#pragma once
#include "WinTypes.h"

#include <vector>

class CCurveSet;
class CDataMan;
class CGraphPoint;
class CWndMan;

// The chains the unit hands to the response managers: curve sets in signal order. The unit
// only passes curve sets and graph points on; it never looks inside them.
using CCurveSetList = std::vector<CCurveSet*>;

// The classes of block manager a Q-530 unit creates.
enum BlockManagerClass {
    BMC_TRIM,           // CTrimMan
    BMC_GAIN,           // CGainMan, input or output faders
    BMC_COMP,           // CCompMan, input "Comp/Leveler" or output "Comp"
    BMC_AUTOMIX,        // CAutomixMan
    BMC_MATRIX,         // CMatrixMan
    BMC_DELAY,          // CDelayMan
    BMC_SHORT_DELAY,    // CShortDelayMan, driver alignment of a crossover combination
    BMC_ECHO,           // CEchoMan
    BMC_FBS,            // CFBSMan
    BMC_MOD2CH,         // CMod2chMan, module code 1
    BMC_MOD2CH167,      // CMod2ch167Man, module code 9
    BMC_MOD4CH,         // CMod4chMan, module codes 3 and 10
    BMC_EQ,             // CEQMan
    BMC_PEQ,            // CPEQMan
    BMC_XOVER,          // CXoverMan
    BMC_RESPONSE,       // CResponseMan, "Xover Response"
    BMC_TOTAL_RESPONSE, // CTotalRespMan, "Output Response"
    BMC_COUNT
};

// What the unit needs of the block manager classes, which live in libraries that build on the
// model. The unit decides which manager a block gets, with which arguments and in which order
// (and deletes one whose configuration fails); the factory only knows the classes. The
// application installs the factory that knows every class; without one no manager is made.
class IBlockManagerFactory
{
public:
    virtual ~IBlockManagerFactory() = default;

    // A new manager of the class bound to store and memory (-1 = edit data), not configured;
    // arg is the module code for BMC_MOD4CH. Null when the class is not available.
    virtual CWndMan* Construct(BlockManagerClass cls, CDataMan* store, int memory, int arg) = 0;
    // The class's own configuration with the unit's arguments (a, b, memory; unused ones are
    // 0); FALSE when the block's records cannot serve it.
    virtual BOOL Configure(CWndMan* manager, BlockManagerClass cls, int a, int b, int memory) = 0;
    // Link partner of an equaliser-family manager (the input PEQ is its own partner).
    virtual void SetPartner(CWndMan* manager, CWndMan* partner) = 0;
    // A module card manager forgets the input edited last.
    virtual void ClearCurrentInput(CWndMan* manager) = 0;
    // The curve set of a channel (-1: the first that exists); null when the manager has none.
    virtual CCurveSet* GetCurveSet(CWndMan* manager, int channel) = 0;

    // "Xover Response": bind to the combination at head, one trace per member, the sum trace,
    // and one more point in a member's trace.
    virtual void InitResponseBlock(CWndMan* response, int head) = 0;
    virtual void AddTrace(CWndMan* response, int output, const CCurveSetList& chain) = 0;
    virtual void AddCombinedTrace(CWndMan* response) = 0;
    virtual void AddTraceSource(CWndMan* response, int trace, CGraphPoint* point) = 0;

    // "Output Response": scales, the frozen chains, the sources and later points.
    virtual void AttachScale(CWndMan* total) = 0;
    virtual void BuildInputChain(CWndMan* total, int input, const CCurveSetList& chain) = 0;
    virtual void BuildMicBusChain(CWndMan* total, int input, const CCurveSetList& chain) = 0;
    virtual void BuildMatrixColumn(CWndMan* total, int column, const CCurveSetList& chain) = 0;
    virtual void BuildOutputChain(CWndMan* total, int output, const CCurveSetList& chain) = 0;
    virtual void SetSource(CWndMan* total, int source, int output) = 0;
    virtual void AddInputPoint(CWndMan* total, int input, CGraphPoint* point) = 0;
    virtual void AddOutputPoint(CWndMan* total, int output, CGraphPoint* point) = 0;
    virtual void RefreshBySource(CWndMan* total, int input) = 0;
    virtual void RebuildOutput(CWndMan* total, int output) = 0;

    // The statics the equaliser-family managers share; reset when the last unit goes.
    virtual void ResetStatics() = 0;
};

// The installed factory, or nullptr.
IBlockManagerFactory* GetBlockManagerFactory();
// Installs a factory (nullptr removes it) and returns the previous one.
IBlockManagerFactory* SetBlockManagerFactory(IBlockManagerFactory* factory);
