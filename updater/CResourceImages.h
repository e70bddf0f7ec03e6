#pragma once
#include "IFlashImages.h"

// The images built into the program as Qt resources, ":/BINFILE/<number>".
class CResourceImages final : public IFlashImages
{
public:
    bool Load(int resourceId, std::vector<BYTE>& bytes) override;
};
