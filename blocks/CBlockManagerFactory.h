#pragma once
#include "IBlockManagerFactory.h"

// The factory that knows every block manager class of the Q-530 unit: the level, dynamics,
// routing and module-card managers and the equaliser-family managers with their response
// chains. The application installs one for its lifetime; it also gives the equaliser-family
// managers the graph scales kept with each unit.
class CBlockManagerFactory : public IBlockManagerFactory
{
public:
    CBlockManagerFactory();
    ~CBlockManagerFactory() override;
    CBlockManagerFactory(const CBlockManagerFactory&) = delete;
    CBlockManagerFactory& operator=(const CBlockManagerFactory&) = delete;

    CWndMan* Construct(BlockManagerClass cls, CDataMan* store, int memory, int arg) override;
    BOOL Configure(CWndMan* manager, BlockManagerClass cls, int a, int b, int memory) override;
    void SetPartner(CWndMan* manager, CWndMan* partner) override;
    void ClearCurrentInput(CWndMan* manager) override;
    CCurveSet* GetCurveSet(CWndMan* manager, int channel) override;
    void InitResponseBlock(CWndMan* response, int head) override;
    void AddTrace(CWndMan* response, int output, const CCurveSetList& chain) override;
    void AddCombinedTrace(CWndMan* response) override;
    void AddTraceSource(CWndMan* response, int trace, CGraphPoint* point) override;
    void AttachScale(CWndMan* total) override;
    void BuildInputChain(CWndMan* total, int input, const CCurveSetList& chain) override;
    void BuildMicBusChain(CWndMan* total, int input, const CCurveSetList& chain) override;
    void BuildMatrixColumn(CWndMan* total, int column, const CCurveSetList& chain) override;
    void BuildOutputChain(CWndMan* total, int output, const CCurveSetList& chain) override;
    void SetSource(CWndMan* total, int source, int output) override;
    void AddInputPoint(CWndMan* total, int input, CGraphPoint* point) override;
    void AddOutputPoint(CWndMan* total, int output, CGraphPoint* point) override;
    void RefreshBySource(CWndMan* total, int input) override;
    void RebuildOutput(CWndMan* total, int output) override;
    void ResetStatics() override;

private:
    IBlockManagerFactory* m_previous;
};
