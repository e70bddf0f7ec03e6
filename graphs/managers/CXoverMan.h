#pragma once
// The block manager of one crossover group: the head output and its ways, one curve set per way.
// It records and replays undo for the group's records and prints each member output's part.
#include "CEQMan.h"
#include "IXoverBlockInfo.h"

class CXoverCurveSet;

class CXoverMan : public CEQMan, public IXoverBlockInfo {
    DECLARE_DYNAMIC(CXoverMan)
public:
    enum { UNDO_EDGE = 44, UNDO_GAIN = 45, UNDO_DELAY = 46 };

    CXoverMan(CDataMan* store, int memory);

    // Binds the ways of the group headed by output head (the unit asks only for heads).
    virtual BOOL ConfigureGroup(int head, int memory);
    int GetHeadOutput() const { return m_head; }
    // The ways of the group in memory (-1 when head has no crossover).
    int GetGroupSize(int memory) const;
    CXoverCurveSet* GetWay(int way) const;

    std::string GetTitle() const override { return "X-over"; }
    CGraphPoint* FindPoint(int record) const override { return FindPointByRecord(record); }
    CGraphPoint* FindPointByRecord(int record) const override;
    void RecordUndo(int index, int type, int record, int code, int wholeUnit) override;
    BOOL ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records) override;
    void RefreshGroup(int group, int type) override;
    // Back to the defaults of the group's size: edges, Q and Q2 index 0, the types the slope
    // flags give, gain 0 dB, normal polarity, no delay; one undo step.
    BOOL ResetElement(int index, int type) override;
    // A copied crossover block of the same size, as one undo step; FALSE (nothing written) for
    // another size. Types, frequencies and Q indexes are taken as they are, whatever the
    // target's slope flags; the target's combination and slope flags stay.
    BOOL PasteElement(int index, int type, CArchive& ar, int kind) override;
    // bands 1: the edge table's titles, ending the line; 0: the gain titles, on the same line.
    void PrintSubHeader(CPageWriter* writer, int bands) override;
    // kind 0 the output's label and gain, 1 the gain alone, 2 the high-pass row, 3 the low-pass row.
    void PrintSubRow(CPageWriter* writer, int output, int kind, int memory) override;
    void PrintRow(CPageWriter* writer, int output, int memory) override { PrintSubRow(writer, output, 0, memory); }

    // The crossover's answers to plug-ins.
    int GetHighPassText(int output, int kind, int memory, std::string* text) override;
    int GetLowPassText(int output, int kind, int memory, std::string* text) override;
    int GetGainText(int output, int memory, std::string* text) override;
    int GetPolarityText(int output, int memory, std::string* text) override;

protected:
    void RestoreEntry(const CDeviceMan::ChangeEntry& entry) override;

private:
    // The way of a member output, and its gain point in memory; null outside the group.
    CXoverCurveSet* WayOfOutput(int output) const;
    CGraphPoint* GainPointOf(int output, int memory) const;
    std::string EdgeText(int output, bool highPass, int kind, int memory) const;
    // The points read their records again (the command that reset or pasted tells the views).
    void RefreshWays();

    int m_head = 0;
};
