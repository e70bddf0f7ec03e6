#pragma once
#include "WinTypes.h"

#include <array>

// One 128-byte part of an image as it goes over the line. A short last part counts only its
// valid bytes; the rest of the data is 0xFF.
struct DataBlock
{
    static constexpr int kSize = 128;
    static constexpr BYTE kFill = 0xFF;

    int length = 0;
    std::array<BYTE, kSize> data{};
};
