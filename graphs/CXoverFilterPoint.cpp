/*
 * Decodes a crossover band edge from its packed record words and looks up, in the crossover type
 * table, the Q values, frequency factors, name and section classes that its type gives. The type
 * is the signed byte at bits 8–15 of word 2. The frequency is word 0 read as a float. The two Q
 * indices are the low half of word 1 and the high half of word 2.
 */
#include "CXoverFilterPoint.h"

#include "CPageWriter.h"
#include "QTables.h"
#include "XoverTypeTable.h"

#include <bit>

int CXoverFilterPoint::GetType(int memory) const
{
    // Sign-extended, so a byte of 0xFF gives -1, not 255.
    return static_cast<signed char>((Word(2, memory) >> 8) & 0xFF);
}

double CXoverFilterPoint::GetFrequency(int memory) const
{
    // Word 0 holds the float's bits as they are; bit_cast reinterprets them instead of converting
    // the integer value.
    return static_cast<double>(std::bit_cast<float>(Word(0, memory)));
}

int CXoverFilterPoint::GetQIndex(int which, int memory) const
{
    if (which == 0)
        return static_cast<short>(Word(1, memory) & 0xFFFF);
    return static_cast<short>(Word(2, memory) >> 16);
}

double CXoverFilterPoint::GetQ(int section, int memory) const
{
    const int type = GetType(memory);
    const XoverTypeEntry& entry = GetXoverTypeEntry(type);
    const int s = section == 0 ? 0 : 1;
    // A table Q other than -1 is fixed by the type and wins over the stored index. Otherwise the
    // index is looked up only when the type allows an adjustable Q for that section, and -1 means
    // the section has no Q.
    if (entry.q[s] != -1.0)
        return entry.q[s];
    if (s == 0 && XoverTypeHasQ(type))
        return QTableAt(GetQIndex(0, memory));
    if (s == 1 && XoverTypeHasQ2(type))
        return QTableAt(GetQIndex(1, memory));
    return -1.0;
}

double CXoverFilterPoint::GetSectionFactor(int section, int memory) const
{
    return GetXoverTypeEntry(GetType(memory)).factor[section == 0 ? 0 : 1];
}

BOOL CXoverFilterPoint::HasQ(int memory) const
{
    return XoverTypeHasQ(GetType(memory));
}

BOOL CXoverFilterPoint::HasQ2(int, int memory) const
{
    return XoverTypeHasQ2(GetType(memory));
}

std::string CXoverFilterPoint::GetTypeName(int memory) const
{
    return GetXoverTypeEntry(GetType(memory)).name;
}

int CXoverFilterPoint::GetCoefClass(int section, int memory) const
{
    const XoverTypeEntry& entry = GetXoverTypeEntry(GetType(memory));
    const int s = section == 0 ? 0 : 1;
    // High-pass and low-pass edges share a row of the type table but take their section classes
    // from different columns, as the subclass's IsHighPass chooses.
    return IsHighPass() ? entry.highPass[s] : entry.lowPass[s];
}

void CXoverFilterPoint::PrintRow(CPageWriter* writer, int, const int widths[6], int memory)
{
    writer->PrintCell(GetTypeText(memory), widths[0], 1, 7, 2);
    writer->PrintCell(GetFrequencyText(memory), widths[1], 1, 6, 2);
    writer->PrintCell(GetQText(memory), widths[2], 1, 6, 2);
    writer->PrintCell(GetQ2Text(memory), widths[3], 1, 6, 2);
    writer->NewLines(1);
}
