#pragma once
#include <string>

// The kind of a processing block. Stored in bits 0-5 of word 1 of every record and shared by
// the factories, the flow diagram, the editors, the undo history and the block clipboard,
// which name a block by (channel or slot, type).
using ElementType = int;

constexpr ElementType ET_NONE = 0;
constexpr ElementType ET_TRIM = 1;          // input trim, inputs 0-11
constexpr ElementType ET_INPUT_EQ = 2;      // input HPF and two-band PEQ
constexpr ElementType ET_INPUT_COMP = 3;    // input compressor/leveler
constexpr ElementType ET_GATE = 4;          // automatic mixer
constexpr ElementType ET_INPUT_FADER = 5;
constexpr ElementType ET_MATRIX = 6;        // whole unit
constexpr ElementType ET_OUTPUT_FADER = 7;
constexpr ElementType ET_OUTPUT_FILTER = 8; // six-band output filter bank
constexpr ElementType ET_OUTPUT_COMP = 9;
constexpr ElementType ET_DELAY = 10;
constexpr ElementType ET_ECHO = 11;         // whole unit
constexpr ElementType ET_FBS = 12;          // feedback suppressor control word
constexpr ElementType ET_MODULE = 13;       // input module card, slots 0-5
constexpr ElementType ET_SLOTS = 14;        // no records in this layout
constexpr ElementType ET_OUTPUT_PAIR = 15;  // the stereo pair of two outputs
constexpr ElementType ET_FBS_FILTERS = 16;  // the twelve suppressor filters
constexpr ElementType ET_XOVER_FILTER_FIRST = 18; // filter bank of a combined output
constexpr ElementType ET_XOVER_FILTER_LAST = 20;  // types 1-20 are archived record by record
constexpr ElementType ET_XOVER_FIRST = 21;  // crossover of output type - 21
constexpr ElementType ET_XOVER_LAST = 28;
constexpr ElementType ET_XOVER_RANGE_LAST = 30;   // 21-30 are kept for crossover groups
constexpr ElementType ET_OUTPUT_DELAY_FIRST = 31; // delay of output type - 31; 31-50 are one-record blocks
constexpr ElementType ET_OUTPUT_DELAY_LAST = 38;
constexpr ElementType ET_OUTPUT_DELAY_RANGE_LAST = 40; // 31-40 are kept for delays
constexpr ElementType ET_GROUP_RANGE_LAST = 50;   // group-range and clipboard types end here

constexpr bool IsXoverType(ElementType type) { return type >= ET_XOVER_FIRST && type <= ET_XOVER_LAST; }
constexpr bool IsOutputDelayType(ElementType type)
{
    return type == ET_DELAY || (type >= ET_OUTPUT_DELAY_FIRST && type <= ET_OUTPUT_DELAY_LAST);
}

// Display name of a block type; "" for types without a name of their own.
std::string GetElementTypeName(ElementType type);
