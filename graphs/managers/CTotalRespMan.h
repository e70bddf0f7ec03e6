#pragma once
// The "Output Response" manager of a unit: the response of the whole path from a chosen input to
// each output, built from the very points the block editors move. It keeps the points of each
// stage (input chains, mic-bus chains, matrix columns, output chains) in frozen groups and one
// path group per output that has a source.
#include "CEQMan.h"

#include <memory>
#include <vector>

class CTotalRespCurveGroup;
using COLORREF = DWORD;

class CTotalRespMan : public CEQMan {
    DECLARE_DYNAMIC(CTotalRespMan)
public:
    static constexpr int kMaxInputs = 12;
    static constexpr int kMaxOutputs = 8;
    static constexpr int kMicBusRow = 12;
    static constexpr int kNoSource = -1;

    CTotalRespMan(CDataMan* store, int memory);
    ~CTotalRespMan() override;

    void AttachScale();
    void BuildInputChain(int input, const CCurveSetList* chain);
    void BuildMicBusChain(int input, const CCurveSetList* chain);
    void BuildMatrixColumn(int column, const CCurveSetList* chain);
    void BuildOutputChain(int output, const CCurveSetList* chain);
    // The path of output from source (0-11 input n, 12-23 input n - 12 through the mic bus);
    // FALSE when the output already has one or the source is none of these codes.
    BOOL SetSource(int source, int output);
    // A new point of an input's blocks joins its own chain and its chain through the mic bus.
    void AddInputPoint(int input, CGraphPoint* point);
    BOOL DropOutput(int output);
    void RefreshBySource(int source);
    BOOL RebuildOutput(int output);
    int GetSource(int output) const;
    int GetMicBusSource(int output) const;
    void SetShowOutput(int output, BOOL show);

    CTotalRespCurveGroup* GetInputChain(int input) const;
    CTotalRespCurveGroup* GetMicBusChain(int input) const;
    CTotalRespCurveGroup* GetMatrixColumn(int column) const;
    CTotalRespCurveGroup* GetOutputChain(int output) const;
    // The crosspoint of matrix row (0-11 an input, 12 the mic bus) in column (the outputs, then
    // the mic bus), or null when the unit has no such row.
    CGraphPoint* GetMatrixPoint(int row, int column) const;
    // The path group of output, or null.
    CTotalRespCurveGroup* GetPath(int output) const;
    int GetInputCount() const { return m_inputs; }
    int GetOutputCount() const { return m_outputs; }
    std::string GetOutputNameText(int output) const;

    // Routing of the shown memory: bit n for each input n routed to the output (directly, or
    // into the mic-bus column while row 12 feeds the output); -1 when none.
    int GetRoutedInputs(int output) const;
    int GetMicBusInputs(int output) const;
    BOOL IsLinkedCrosspoint(int input, int output) const;
    // After a routing change: a path whose crosspoint is no longer set is hidden and dropped.
    void DropUnroutedPaths();
    BOOL GetShowOutput(int output) const;
    COLORREF GetOutputColour(int output) const;
    BOOL SetOutputColour(int output, COLORREF colour);

    int GetDisplayKind(int graph) const override { return GetDisplayOption(graph); }
    std::string GetTitle() const override { return "Output Response"; }

private:
    using GroupArray = std::vector<std::unique_ptr<CTotalRespCurveGroup>>;
    void BuildStage(GroupArray& stage, int index, int channel, const CCurveSetList* chain);
    static CTotalRespCurveGroup* At(const GroupArray& stage, int index);
    void TakeAll(CTotalRespCurveGroup* path, const CTotalRespCurveGroup* stage);
    void Take(CTotalRespCurveGroup* path, CGraphPoint* point);

    int m_inputs = 0;
    int m_outputs = 0;
    GroupArray m_inputChains;
    GroupArray m_micBusChains;
    GroupArray m_outputChains;
    GroupArray m_matrixColumns;
    // One entry per output of the unit.
    std::vector<BOOL> m_show;
    std::vector<int> m_sources;
    std::vector<int> m_micBusInputs;
};
