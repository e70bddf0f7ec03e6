#pragma once
// The sum of a crossover group's output traces, added as complex values so that outputs out of
// phase cancel; outputs switched off are left out.
#include "CResponseTrace.h"

class CCombinedTrace : public CResponseTrace {
public:
    static constexpr int kChannel = 10;

    explicit CCombinedTrace(CResponseMan* manager) : CResponseTrace(kChannel, manager) {}

    // Adds a channel trace once; the trace keeps the sum as a listener.
    void AddChannelTrace(CResponseTrace* trace);
    void RecalcResponse() override;
    void Draw(QPainter* painter, CGraphFrame* graph) override;
    BOOL IsTrace() const override { return FALSE; }
    BOOL IsCombined() const override { return TRUE; }
    const std::vector<CResponseTrace*>& GetChannelTraces() const { return m_traces; }

private:
    std::vector<CResponseTrace*> m_traces;
};
