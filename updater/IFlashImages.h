#pragma once
#include "WinTypes.h"

#include <vector>

// Where the images that the updater sends come from (the program's resources in production).
class IFlashImages
{
public:
    virtual ~IFlashImages() = default;
    // The bytes of image resourceId; false when the program carries no such image.
    virtual bool Load(int resourceId, std::vector<BYTE>& bytes) = 0;
};
