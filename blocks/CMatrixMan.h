#pragma once
#include "CLevelNode.h"
#include "CWndMan.h"
#include "IMatrixBlockInfo.h"
#include "Layout0853.h"

#include <memory>
#include <string>

// The routing matrix: the inputs and the MIC bus (rows 0-11, 12) to the outputs and the MIC
// bus (columns 0-7, 8), a routing word per row and a level per crosspoint. Stereo-linked input
// and output pairs edit their 2 x 2 blocks of crosspoints together.
class CMatrixMan : public CWndMan
{
    DECLARE_DYNAMIC(CMatrixMan)
public:
    static constexpr int kMicBusRow = Layout0853::kMicBusRow;
    static constexpr int kMicBusColumn = Layout0853::kMicBusColumn;
    // The MIC bus's heading, the same in every language, on the screen and in the print-out.
    static constexpr const char* kMicBusHeading = "MIC Bus";
    static constexpr int kFirstRouting = Layout0853::MatrixRoute(0);
    static constexpr int kFirstCrosspoint = Layout0853::Crosspoint(0, 0);
    static constexpr int kLastRecord = Layout0853::kMatrixRest + Layout0853::kMatrixRestRecords - 1;
    static constexpr int kUndoValue = 0;
    static constexpr int kUndoProtect = 2;
    static constexpr int kMinLevel = -70;
    static constexpr int kMaxLevel = 0;

    CMatrixMan(CDataMan* store, int memory);
    void Configure();

    int GetInputCount() const { return m_inputs; }
    int GetOutputCount() const { return m_outputs; }
    // The response node of a column (outputs, then the MIC bus): one crosspoint per row.
    CCurveSet* GetCurveSet(int column) const;
    void RefreshNodes() override;
    static int GetCrosspointIndex(int column, int row);
    // Whether (column, row) names a crosspoint that exists.
    static bool IsCrosspoint(int column, int row);
    int GetLevel(int column, int row, int memory) const;
    // dB is held within -70 .. 0; a linked block takes it at all four crosspoints.
    void SetLevel(int column, int row, int dB, BOOL noPair);
    int IsRouted(int column, int row, int memory) const;
    void SetRouting(int column, int row, int on, BOOL noPair);
    int GetMarker(int, int, int) const { return 0; }
    BOOL CanEditMatrix() const;
    bool IsLinkedBlock(int row, int column) const;
    static void GetBlockCorner(int* row, int* column, int which);
    static void GetDiagonalPartner(int* row, int* column);
    static bool IsStraightCrosspoint(int row, int column);
    static std::string FormatCrosspointLevel(int dB, BOOL marker, BOOL withUnit);
    bool GetNumericDisplay() const { return m_numeric; }
    void SetNumericDisplay(bool numeric) { m_numeric = numeric; }
    // The block's own interface for plug-ins.
    IMatrixBlockInfo* GetMatrixBlockInfo();

    void RecordUndo(int index, int type, int record, int code, int wholeUnit) override;
    BOOL ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records) override;
    void PrintTitle(CPageWriter* writer) override;
    void PrintHeader(CPageWriter* writer) override;
    void PrintRow(CPageWriter* writer, int row, int memory) override;
    int PrintRows(CPageWriter* writer, int memory) override;
    BOOL ResetElement(int index, int type) override;
    BOOL PasteElement(int index, int type, CArchive& ar, int kind) override;

private:
    void RecordAll(CUndoHistory* history);
    // The other three crosspoints of the linked block of (row, column).
    void ForOtherCorners(int row, int column, void (CMatrixMan::*apply)(int, int, int, BOOL), int value);

    void BuildNodes();

    int m_memory;
    CLevelNodes m_nodes;
    int m_inputs = 12;
    int m_outputs = 8;
    bool m_numeric = false;
    std::unique_ptr<IMatrixBlockInfo> m_matrixInfo;
};
