/*
 * Maps a filter type number to a new coefficient object and to its menu name. Both tables are
 * indexed directly by the EQFilterType value, so a type outside 0 to 17 is rejected before either
 * table is read.
 */
#include "EQFilterType.h"

#include "CAPFCoef.h"
#include "CAttnCoef.h"
#include "CCompCoef.h"
#include "CDelayCoef.h"
#include "CFBSCoef.h"
#include "CGainCoef.h"
#include "CHPF12Coef.h"
#include "CHPF6Coef.h"
#include "CHiAttBstCoef.h"
#include "CHornEQCoef.h"
#include "CLPF12Coef.h"
#include "CLPF6Coef.h"
#include "CLoAttBstCoef.h"
#include "CNotchCoef.h"
#include "CPEQCoef.h"
#include "CThruCoef.h"
#include "CTrimCoef.h"
#include "CXoverGainCoef.h"

namespace {

template <class T>
std::unique_ptr<CEQCoef> Make()
{
    return std::make_unique<T>();
}

using Factory = std::unique_ptr<CEQCoef> (*)();

// The entry order must follow the enum: entry k builds the class for type k, so inserting or
// reordering one entry gives every later type the wrong filter.
const Factory kFactories[EQ_FILTER_TYPE_COUNT] = {
    Make<CThruCoef>,     Make<CPEQCoef>,      Make<CHPF6Coef>,      Make<CHPF12Coef>,
    Make<CLPF6Coef>,     Make<CLPF12Coef>,    Make<CHiAttBstCoef>,  Make<CLoAttBstCoef>,
    Make<CHornEQCoef>,   Make<CNotchCoef>,    Make<CAPFCoef>,       Make<CGainCoef>,
    Make<CTrimCoef>,     Make<CCompCoef>,     Make<CFBSCoef>,       Make<CXoverGainCoef>,
    Make<CAttnCoef>,     Make<CDelayCoef>,
};

// Types 12 to 17 have empty names and are not shown by name.
const char* const kNames[EQ_FILTER_TYPE_COUNT] = {
    "Through",       "PEQ",          "HPF (6 dB)", "HPF (12 dB)", "LPF (6 dB)", "LPF (12 dB)",
    "High Shelving", "Low Shelving", "Horn EQ",    "Notch",       "All Pass",   "Gain",
    "", "", "", "", "", "",
};

}  // namespace

std::unique_ptr<CEQCoef> CreateCoefForType(int type)
{
    if (type < 0 || type >= EQ_FILTER_TYPE_COUNT) return nullptr;
    return kFactories[type]();
}

const char* EQFilterTypeName(int type)
{
    if (type < 0 || type >= EQ_FILTER_TYPE_COUNT) return "";
    return kNames[type];
}
