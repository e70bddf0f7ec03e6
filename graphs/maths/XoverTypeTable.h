#pragma once
// The thirteen crossover edge types: the coefficient class of each of an edge's two sections and
// the section's Q and frequency factor. A Q of -1 is either a section that takes no Q or, for the
// variable-Q types, one that reads the stored Q index.
#include <string>

inline constexpr int kXoverTypeCount = 13;

struct XoverTypeEntry {
    const char* name;
    int highPass[2]; // EQFilterType of each section's coefficient class
    int lowPass[2];
    double q[2];
    double factor[2];
};

// The entry of type (clamped into the table).
const XoverTypeEntry& GetXoverTypeEntry(int type);
// Types whose section 0 (types 5, 8, 12) or section 1 (type 12) reads a Q index.
bool XoverTypeHasQ(int type);
bool XoverTypeHasQ2(int type);
