/*
 * Names each block type: fixed types through the switch, then output delays and crossovers by
 * range, and "" for every other type.
 */
#include "ElementType.h"

std::string GetElementTypeName(ElementType type)
{
    switch (type) {
    case ET_TRIM: return "Trim";
    case ET_INPUT_EQ: return "HPF/PEQ";
    case ET_INPUT_COMP: return "Comp/Leveler";
    case ET_GATE: return "GATE";
    case ET_INPUT_FADER:
    case ET_OUTPUT_FADER: return "Fader";
    case ET_MATRIX: return "Matrix";
    case ET_OUTPUT_FILTER: return "Filter";
    case ET_OUTPUT_COMP: return "Comp";
    case ET_ECHO: return "Effect/Echo";
    case ET_FBS:
    case ET_FBS_FILTERS: return "FBS";
    default: break;
    }
    // ET_DELAY has no case above, so it lands here; type 33, the delay of output 2, also gives
    // "Delay".
    if (IsOutputDelayType(type))
        return "Delay";
    if (IsXoverType(type))
        return "Xover";
    return ""; // module cards are titled with the module model, the rest have no name
}
