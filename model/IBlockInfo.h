#pragma once
#include <string>

// What a plug-in may ask of a block manager: the names of its unit's inputs and outputs.
// Nothing inside the program calls it.
class IBlockInfo
{
public:
    virtual ~IBlockInfo() = default;
    virtual std::string GetInputName(int input) const = 0;
    virtual std::string GetOutputName(int output) const = 0;
};
