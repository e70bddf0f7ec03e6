#pragma once
// The "Xover Response" manager of one crossover group: a trace per output of the group, the
// product of that output's crossover band, driver alignment and filter block, and their sum.
#include "CEQMan.h"

class CCombinedTrace;
class CResponseTrace;

class CResponseMan : public CEQMan {
    DECLARE_DYNAMIC(CResponseMan)
public:
    static constexpr int kMaxRows = 4;
    static constexpr int kCombinedRow = 4;

    CResponseMan(CDataMan* store, int memory);

    // The group headed by output block: one trace slot per output of the group.
    void InitBlock(int block);
    // The trace of output from every point of every curve set of chain.
    CResponseTrace* AddTrace(int output, const CCurveSetList* chain);
    CCombinedTrace* AddCombinedTrace();
    // The trace of member i (the combined trace after the last member).
    CResponseTrace* GetTrace(int i) const;
    CCombinedTrace* GetCombinedTrace() const;
    int GetFirstOutput() const { return m_firstOutput; }
    int GetGroupSize() const { return m_groupSize; }

    void SetShow(int row, BOOL show);
    BOOL GetShow(int row) const;
    void SetOff(int row, BOOL off);
    BOOL GetOff(int row) const;
    std::string GetRowName(int row) const;

    int GetDisplayKind(int graph) const override { return GetDisplayOption(graph); }
    std::string GetTitle() const override { return "Xover Response"; }

private:
    void RedrawGraphs();

    int m_firstOutput = 0;
    int m_groupSize = 0;
    BOOL m_show[kMaxRows + 1] = {TRUE, TRUE, TRUE, TRUE, TRUE};
    BOOL m_off[kMaxRows] = {FALSE, FALSE, FALSE, FALSE};
};
