#pragma once
// The filter type of a graph point: selects its coefficient class, its icon and its limits.
#include <memory>

class CEQCoef;

enum EQFilterType {
    EQ_THROUGH = 0,
    EQ_PEQ = 1,
    EQ_HPF6 = 2,
    EQ_HPF12 = 3,
    EQ_LPF6 = 4,
    EQ_LPF12 = 5,
    EQ_HIGH_SHELF = 6,
    EQ_LOW_SHELF = 7,
    EQ_HORN = 8,
    EQ_NOTCH = 9,
    EQ_ALL_PASS = 10,
    EQ_GAIN = 11,
    EQ_TRIM = 12,
    EQ_DYNAMICS_GAIN = 13,
    EQ_FBS = 14,
    EQ_XOVER_GAIN = 15,
    EQ_MATRIX_POINT = 16,
    EQ_DELAY = 17,
    EQ_FILTER_TYPE_COUNT = 18
};

// A new coefficient object of the class that a point of this type uses; nullptr for an
// unknown type.
std::unique_ptr<CEQCoef> CreateCoefForType(int type);

// The name the type menu and the band tables show; empty for the types never shown by name.
const char* EQFilterTypeName(int type);
