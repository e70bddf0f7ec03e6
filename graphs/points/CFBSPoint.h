#pragma once
// One of the feedback suppressor's twelve filters as the unit has set it: mode, frequency, gain
// and Q in four records. For display only; the unit places and clears the filters itself.
#include "CGraphPoint.h"

class CFBSPoint : public CGraphPoint {
public:
    enum Mode { MODE_NO_USE = 0, MODE_AUTO = 1, MODE_DYNAMIC = 2, MODE_USER = 3 };

    using CGraphPoint::CGraphPoint;

    int GetType(int memory) const override;
    double GetFrequency(int memory) const override;
    double GetGain(int memory) const override;
    double GetQ(int which, int memory) const override;
    // The unit sets the filters: nothing of them is edited here, and none shows as selected.
    BOOL CanEdit() const override { return FALSE; }
    void SetSelected(BOOL, QWidget*, BOOL) override {}
    BOOL FillQMenu(QMenu*, BOOL, int) override { return FALSE; }
    BOOL FillTypeMenu(QMenu*) override { return FALSE; }
    int IsOn(int) const override { return 0; }
    BOOL IsBlockOn(int) const override { return FALSE; }
    BOOL HasFrequency(int) const override { return TRUE; }
    BOOL HasGain(int) const override { return TRUE; }
    BOOL HasQ(int) const override { return TRUE; }
    std::string GetTypeName(int memory) const override;
    std::string GetTypeText(int memory) const override;
    std::string GetFrequencyText(int memory) const override;
    std::string GetGainText(int memory) const override;
    std::string GetQText(int memory) const override;
    // Number, mode, gain, frequency and Q cells of widths[0..4].
    void PrintRow(CPageWriter* writer, int index, const int widths[6], int memory) override;

    int GetMode(int memory) const;
    static const char* GetModeName(int mode);

private:
    double FloatOf(int offset, int memory) const;
};
