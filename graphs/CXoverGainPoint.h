#pragma once
// The output gain and polarity of a crossover way (record 454 + j): one pure gain.
#include "CGraphPoint.h"

class CXoverGainPoint : public CGraphPoint {
public:
    using CGraphPoint::CGraphPoint;

    int GetType(int) const override;
    double GetFrequency(int) const override { return 1000.0; }
    double GetGain(int memory) const override;
    BOOL IsInverted(int memory) const override;
    void UpdateCoefficients(BOOL rebuild) override;
    void RebuildCoefficients(int memory) override;
    BOOL IsActive(int memory) const override { return GetGain(memory) != 0.0; }
    std::string GetGainText(int memory) const override;
    // The gain and polarity cells of a way's print row.
    void PrintSummary(CPageWriter* writer, int memory) override;

private:
    void SetGainOf(int memory);
};
