/*
 * Splits a typed line into words and turns recall, store, next and set into front-panel actions on
 * the unit, returning the text to print. A wrong number of words or an unknown command gives the
 * help text, and a blank line gives an empty string.
 */
#include "UnitSimConsole.h"

#include <cstdlib>
#include <sstream>

namespace {

bool ParseWord(const std::string& text, unsigned long long high, unsigned long long* value)
{
    // The empty check matters, as strtoull on "" stops at the terminator and would pass as 0. A
    // leading minus is refused because strtoull would wrap it.
    if (text.empty() || text[0] == '-')
        return false;
    char* end = nullptr;
    // Base 0 takes decimal, 0x hex, and octal after a leading 0, so "010" is 8.
    const unsigned long long parsed = std::strtoull(text.c_str(), &end, 0);
    if (*end != '\0' || parsed > high)
        return false;
    *value = parsed;
    return true;
}

std::string MemoryEvent(CUnitSim& unit, int kind, const std::string& argument)
{
    unsigned long long memory = 0;
    // Kind 0 recalls and 1 stores; "0", "17" and "x" are all refused.
    if (!ParseWord(argument, 16, &memory) || memory < 1)
        return "no such memory: " + argument + " (1-16)";
    unit.FrontPanelMemory(kind, static_cast<int>(memory));
    return std::string(kind == 0 ? "recalled" : "stored") + " Memory " + std::to_string(memory) + " on the unit";
}

} // namespace

std::string UnitSimConsole::Execute(CUnitSim& unit, const std::string& line)
{
    std::istringstream words(line);
    std::string command, first, second, extra;
    words >> command >> first >> second >> extra;
    if (command.empty())
        return {};
    if (command == "recall" && !first.empty() && second.empty())
        return MemoryEvent(unit, 0, first);
    if (command == "store" && !first.empty() && second.empty())
        return MemoryEvent(unit, 1, first);
    if (command == "next" && first.empty())
        return RecallNext(unit);
    if (command == "set" && !second.empty() && extra.empty()) {
        unsigned long long param = 0;
        unsigned long long value = 0;
        int idx[4];
        // A parameter that does not parse and one that no block row holds both give -1 and the
        // same message.
        const int row = ParseWord(first, 0xFFFF, &param) ? unit.Table().FindBlockRow(static_cast<int>(param), idx) : -1;
        if (row < 0)
            return "no block of the unit holds parameter " + first;
        if (!ParseWord(second, 0xFFFFFFFFULL, &value))
            return "not a 32-bit value: " + second;
        // Levels, lamps and statuses are what the program polls for: the unit reports them in
        // the poll's answer, as it does with the levels it measures, and not on its change list.
        if (row < unit.Table().PollRowCount()) {
            unit.SetValue(static_cast<int>(param), static_cast<DWORD>(value));
            return "parameter " + std::to_string(param) + " set on the unit, reported by its poll";
        }
        unit.FrontPanelChange(unit.Table().Row(row).command, static_cast<int>(param), static_cast<DWORD>(value));
        return "parameter " + std::to_string(param) + " set on the unit";
    }
    return Help();
}

std::string UnitSimConsole::RecallNext(CUnitSim& unit)
{
    // % 16 + 1 steps the memory: 3 gives 4, 16 gives 1.
    return MemoryEvent(unit, 0, std::to_string(unit.CurrentMemory() % 16 + 1));
}

std::string UnitSimConsole::Help()
{
    return "commands: recall N | store N | set PARAM VALUE | next";
}
