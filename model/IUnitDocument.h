#pragma once
#include "WinTypes.h"

// What a unit and its parameter store need of the document that owns them. The document
// (CMiraDoc) implements it; the model is tested with a recording fake.
class IUnitDocument
{
public:
    virtual ~IUnitDocument() = default;
    virtual void SetModifiedFlag(BOOL modified) = 0;
};
