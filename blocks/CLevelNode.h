#pragma once
// The response node of one channel of a level, dynamics or routing block: a curve set whose
// points are pure gains (fader, trim, crosspoint, compressor make-up) or a pure delay (driver
// alignment). Each point reads its value through its manager's getters, so the node follows the
// records; the manager refreshes its nodes whenever it tells its views that values changed.
#include "CCurveSet.h"
#include "CGraphPoint.h"

#include <functional>
#include <memory>
#include <vector>

class CLevelNode : public CCurveSet {
public:
    // The coefficient object a point owns.
    enum CoefKind { KindFader, KindTrim, KindCrosspoint, KindDynamics, KindDelay };

    // What a point reads for a memory: gain in dB (or delay in samples) and the polarity
    // (gains) or on flag (dynamics, delay).
    struct Value {
        double amount = 0.0;
        int flag = 0;
    };
    using Reader = std::function<Value(int memory)>;

    CLevelNode(CWndMan* manager, int channel, CoefKind kind);

    // A new point bound to record in memory (0 or less: the edit data, which gets an engine).
    CGraphPoint* AddElement(int record, CDataMan* store, int memory, Reader reader);
    CoefKind GetKind() const { return m_kind; }
    // Every point recomputes from the shown memory; RefreshPoints also redraws.
    void UpdatePoints() override;
    void RefreshPoints() override;

private:
    CoefKind m_kind;
};

// The nodes of a manager, one per channel (or matrix column).
class CLevelNodes {
public:
    void Clear() { m_nodes.clear(); }
    CLevelNode* Add(CWndMan* manager, int channel, CLevelNode::CoefKind kind);
    // The node of channel, or null outside the configured channels.
    CLevelNode* Get(int channel) const;
    void RefreshAll();

private:
    std::vector<std::unique_ptr<CLevelNode>> m_nodes;
};

class CLevelElement : public CGraphPoint {
public:
    CLevelElement(CLevelNode* node, CLevelNode::Reader reader);

    int GetType(int memory) const override;
    double GetFrequency(int) const override { return 1000.0; }
    double GetGain(int memory) const override;
    BOOL IsInverted(int memory) const override;
    int IsOn(int memory) const override;
    BOOL IsActive(int memory) const override;
    void RebuildCoefficients(int memory) override;
    void UpdateCoefficients(BOOL rebuild) override;
    void InvalidateOwners() override;

private:
    void SetCoefficient(int memory);
    CLevelNode::CoefKind Kind() const { return static_cast<CLevelNode*>(GetCurve())->GetKind(); }

    CLevelNode::Reader m_reader;
};
