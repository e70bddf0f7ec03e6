#pragma once
// The curve of one crossover way: position 0 the high-pass edge, 1 the low-pass edge (either may
// be missing), 2 the output gain. Which edges exist is read once from the way's head record.
#include "CCurveSet.h"

class CXoverCurveSet : public CCurveSet {
public:
    enum { POS_HIGH_PASS = 0, POS_LOW_PASS = 1, POS_GAIN = 2 };

    // records: the way's high-pass run, low-pass run and gain record; channel: the output.
    void Bind(int channel, CWndMan* manager, const std::vector<int>& records, CDataMan* store, int memory) override;
    CGraphPoint* FindPointByRecord(int record) const override;
    CGraphPoint* GetHighPassPoint(int) const override { return GetPoint(POS_HIGH_PASS); }
    CGraphPoint* FindHighPassPoint(int) const override { return GetPoint(POS_HIGH_PASS); }
    CGraphPoint* GetLowPassPoint(int) const override { return GetPoint(POS_LOW_PASS); }
    CGraphPoint* FindLowPassPoint(int) const override { return GetPoint(POS_LOW_PASS); }
    CGraphPoint* GetThirdPoint(int) const override { return GetPoint(POS_GAIN); }
    CGraphPoint* FindThirdPoint(int) const override { return GetPoint(POS_GAIN); }
    // The way's centre frequency: the geometric mean of its edges (20 Hz and 20 kHz for
    // missing ones).
    double GetBandCenter() const;

private:
    void BindPoint(int position, CGraphPoint* point, int record, CDataMan* store, int memory);
};
