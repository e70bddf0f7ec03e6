#include "XoverTypeTable.h"

#include "EQFilterType.h"

#include <algorithm>

namespace {

constexpr int T = EQ_THROUGH;
constexpr int H6 = EQ_HPF6;
constexpr int H12 = EQ_HPF12;
constexpr int L6 = EQ_LPF6;
constexpr int L12 = EQ_LPF12;

// The factors and Q values are the unit's own. The 18 dB Bessel entry is not a textbook third-order
// Bessel split (its second section has no Q and a factor of its own), but the unit computes its
// filters itself and this table only draws them: the drawing has to match what the unit does, so
// the values stay exactly as the unit uses them.
const XoverTypeEntry kTable[kXoverTypeCount] = {
    {"Through", {T, T}, {T, T}, {1.0, 1.0}, {1.0, 1.0}},
    {"6 dB", {H6, T}, {L6, T}, {1.0, 1.0}, {1.0, 1.0}},
    {"12 dB Bessel", {H12, T}, {L12, T}, {0.57735, -1.0}, {1.2742, 1.0}},
    {"12 dB Butterworth", {H12, T}, {L12, T}, {0.707107, -1.0}, {1.0, 1.0}},
    {"12 dB LinkwitzRiley", {H12, T}, {L12, T}, {0.5, -1.0}, {1.0, 1.0}},
    {"12 dB Variable-Q", {H12, T}, {L12, T}, {-1.0, -1.0}, {1.0, 1.0}},
    {"18 dB Bessel", {H12, H6}, {L12, L6}, {0.69104, -1.0}, {1.32475, 1.44993}},
    {"18 dB Butterworth", {H12, H6}, {L12, L6}, {1.0, -1.0}, {1.0, 1.0}},
    {"18 dB Variable-Q", {H12, H6}, {L12, L6}, {-1.0, -1.0}, {1.0, 1.0}},
    {"24 dB Bessel", {H12, H12}, {L12, L12}, {0.52133, 0.80554}, {1.43241, 1.60594}},
    {"24 dB Butterworth", {H12, H12}, {L12, L12}, {1.306563, 0.541196}, {1.0, 1.0}},
    {"24 dB LinkwitzRiley", {H12, H12}, {L12, L12}, {0.707107, 0.707107}, {1.0, 1.0}},
    {"24 dB Variable-Q", {H12, H12}, {L12, L12}, {-1.0, -1.0}, {1.0, 1.0}},
};

}  // namespace

const XoverTypeEntry& GetXoverTypeEntry(int type)
{
    return kTable[std::clamp(type, 0, kXoverTypeCount - 1)];
}

bool XoverTypeHasQ(int type)
{
    return type == 5 || type == 8 || type == 12;
}

bool XoverTypeHasQ2(int type)
{
    return type == 12;
}
