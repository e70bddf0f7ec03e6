#pragma once
// A band edge of a crossover way: two filter sections whose classes, Q and frequency factors
// follow the edge's crossover type. Bound to the first of its four band records.
#include "CGraphPoint.h"

class CXoverFilterPoint : public CGraphPoint {
public:
    using CGraphPoint::CGraphPoint;

    int GetSectionCount() const override { return 2; }
    int GetType(int memory) const override;
    double GetFrequency(int memory) const override;
    double GetGain(int) const override { return 0.0; }
    int GetQIndex(int which, int memory) const override;
    double GetQ(int section, int memory) const override;
    double GetSectionFactor(int section, int memory) const override;
    int IsOn(int) const override { return 0; }
    BOOL HasFrequency(int) const override { return TRUE; }
    BOOL HasGain(int) const override { return FALSE; }
    BOOL HasQ(int memory) const override;
    BOOL HasQ2(int which, int memory) const override;
    double GetMinFrequency(int) const override { return 20.0; }
    double GetMaxFrequency(int) const override { return 20000.0; }
    double GetMinGain(int) const override { return -150.0; }
    double GetMaxGain(int) const override { return 150.0; }
    int GetMinQIndex(int) const override { return 0; }
    int GetMaxQIndex(int) const override { return 50; }
    // An edge counts as set when its type is not Through.
    BOOL IsActive(int memory) const override { return GetType(memory) != 0; }
    std::string GetTypeName(int memory) const override;
    // Type, frequency, Q and Q2 cells of widths[0..3].
    void PrintRow(CPageWriter* writer, int index, const int widths[6], int memory) override;

protected:
    // The section classes of the edge's column of the type table.
    virtual BOOL IsHighPass() const = 0;
    int GetCoefClass(int section, int memory) const override;
};
