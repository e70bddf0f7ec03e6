/*
 * Reads a suppressor filter's four consecutive records: frequency, gain and Q as raw float bits in
 * records 0 to 2, and the mode in the top byte of record 3. A filter in mode 0 counts as
 * EQ_THROUGH and shows dashes for every value; any other mode gives EQ_FBS.
 */
#include "CFBSPoint.h"
#include "NumberFormatting.h"

#include "CPageWriter.h"
#include "EQFilterType.h"
#include "FrequencyGrid.h"

#include <bit>
#include <cstdio>

namespace {

const char* const kNoValue = "-----";

std::string Format(const char* format, double value)
{
    char text[32];
    FormatNumberInto(text, sizeof text, format, value);
    return text;
}

}  // namespace

int CFBSPoint::GetMode(int memory) const
{
    // The top byte of record 3, e.g. 0x02000000 gives mode 2, Dynamic.
    return static_cast<int>(Word(3, memory) >> 24);
}

const char* CFBSPoint::GetModeName(int mode)
{
    static const char* const kNames[4] = {"No Use", "Auto", "Dynamic", "User"};
    // Modes outside 0..3 give an empty name.
    return (mode >= 0 && mode < 4) ? kNames[mode] : "";
}

int CFBSPoint::GetType(int memory) const
{
    return GetMode(memory) != MODE_NO_USE ? EQ_FBS : EQ_THROUGH;
}

double CFBSPoint::FloatOf(int offset, int memory) const
{
    // The word's bits are reinterpreted as a float rather than converted as an integer, e.g.
    // 0x3F800000 reads as 1.0.
    return static_cast<double>(std::bit_cast<float>(Word(offset, memory)));
}

double CFBSPoint::GetFrequency(int memory) const
{
    return FloatOf(0, memory);
}

double CFBSPoint::GetGain(int memory) const
{
    return FloatOf(1, memory);
}

// Every section has the same Q; the section index is ignored.
double CFBSPoint::GetQ(int, int memory) const
{
    return FloatOf(2, memory);
}

std::string CFBSPoint::GetTypeName(int memory) const
{
    return GetModeName(GetMode(memory));
}

std::string CFBSPoint::GetTypeText(int memory) const
{
    return GetMode(memory) != MODE_NO_USE ? GetTypeName(memory) : kNoValue;
}

std::string CFBSPoint::GetFrequencyText(int memory) const
{
    return GetMode(memory) != MODE_NO_USE ? FormatFrequency(GetFrequency(memory), FALSE) : kNoValue;
}

std::string CFBSPoint::GetGainText(int memory) const
{
    return GetMode(memory) != MODE_NO_USE ? Format("%5.1f", GetGain(memory)) : kNoValue;
}

std::string CFBSPoint::GetQText(int memory) const
{
    return GetMode(memory) != MODE_NO_USE ? Format("%5.3f", GetQ(0, memory)) : kNoValue;
}

void CFBSPoint::PrintRow(CPageWriter* writer, int index, const int widths[6], int memory)
{
    // A suppressor filter has no on/off column.
    BeginPrintRow(writer, index, widths, 5);
    writer->PrintCell(GetTypeText(memory), widths[1], 1, 4, 2);
    writer->PrintCell(GetGainText(memory), widths[2], 1, 4, 2);
    writer->PrintCell(GetFrequencyText(memory), widths[3], 1, 4, 2);
    writer->PrintCell(GetQText(memory), widths[4], 1, 4, 2);
    writer->NewLines(1);
}
