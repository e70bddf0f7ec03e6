#pragma once
// The Q tables of the graph points and the limits of each equaliser filter type. Indexes read
// from a store are clamped into the tables: a damaged record must not read past them.
#include "WinTypes.h"

inline constexpr int kQValueCount = 96;
inline constexpr int kQTableCount = 51;
// A notch stores index 0 for the first of its eight Q values.
inline constexpr int kNotchFirstQIndex = 88;

// The Q of index i of the wide table (PEQ, notch, all-pass).
double QValueAt(int index);
// The Q of index i of the 12 dB filters' table (also the crossover's variable Q).
double QTableAt(int index);

struct EQTypeLimits {
    double minFrequency;
    double maxFrequency;
    double minGain;
    double maxGain;
    int minQIndex;
    int maxQIndex;
    int icon;
};

// The limits of types 0-12; the Through entry for any other type.
const EQTypeLimits& GetEQTypeLimits(int type);
