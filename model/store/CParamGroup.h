#pragma once
#include "WinTypes.h"

// One multi-record value unpacked from a change-record stream or a block archive: the value
// words of the head and its continuations, and the head's other fields.
struct CParamGroup
{
    static constexpr int kMaxValues = 4;
    DWORD values[kMaxValues] = {0, 0, 0, 0};
    DWORD word1 = 0;
    DWORD word2 = 0;
    BYTE attr = 0;
    BYTE flags = 0;
};
