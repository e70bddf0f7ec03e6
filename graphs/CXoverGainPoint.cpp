/*
 * Reads a crossover way's gain and polarity from word 0 of its record, and keeps a single gain
 * coefficient in step with them.
 */
#include "CXoverGainPoint.h"

#include "CPageWriter.h"
#include "CXoverGainCoef.h"
#include "EQFilterType.h"

#include <cstdio>

int CXoverGainPoint::GetType(int) const
{
    return EQ_GAIN;
}

double CXoverGainPoint::GetGain(int memory) const
{
    // The high half of word 0 is a signed count of tenths of a dB: 0xFF9C (-100) gives -10.0 dB.
    return static_cast<short>(Word(0, memory) >> 16) * 0.1;
}

BOOL CXoverGainPoint::IsInverted(int memory) const
{
    // Any nonzero byte at bits 8–15 counts as inverted.
    return static_cast<signed char>((Word(0, memory) >> 8) & 0xFF);
}

void CXoverGainPoint::SetGainOf(int memory)
{
    // If the coefficient at position 0 is not a CXoverGainCoef, nothing is set.
    if (auto* coef = dynamic_cast<CXoverGainCoef*>(m_coefficients.GetAt(0)))
        coef->SetGain(GetGain(memory), IsInverted(memory));
}

void CXoverGainPoint::RebuildCoefficients(int memory)
{
    m_coefficients.Clear();
    m_coefClasses.assign(1, EQ_XOVER_GAIN);
    m_coefficients.Add(new CXoverGainCoef);
    SetGainOf(memory);
}

void CXoverGainPoint::UpdateCoefficients(BOOL)
{
    // The point leaves its owners while its coefficient changes and rejoins them afterwards. An
    // empty list is built once; later updates only reset the gain.
    RemoveFromOwners();
    if (m_coefficients.GetSize() == 0)
        RebuildCoefficients(-1);
    else
        SetGainOf(-1);
    AddToOwners();
}

std::string CXoverGainPoint::GetGainText(int memory) const
{
    char text[32];
    std::snprintf(text, sizeof text, "%4.1f", GetGain(memory));
    return text;
}

void CXoverGainPoint::PrintSummary(CPageWriter* writer, int memory)
{
    writer->PrintCell(GetGainText(memory), 5, 1, 15, 2);
    writer->PrintCell(GetPolarityText(memory), 5, 1, 14, 2);
}
