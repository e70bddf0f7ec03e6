#pragma once
// What a plug-in may ask of the matrix: the text of a crosspoint's level in a memory, with the
// unit, and whether the crosspoint is routed (off TRUE when it is not). Nothing inside the
// program calls it. Returns 0.
#include "WinTypes.h"

#include <string>

class IMatrixBlockInfo
{
public:
    virtual ~IMatrixBlockInfo() = default;
    virtual int GetCrosspointText(int column, int row, int memory, BOOL* off, std::string* text) = 0;
};
