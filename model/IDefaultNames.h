#pragma once
#include <string>

// The names a new unit gives its memories. The application installs one that speaks the
// user's language; without one (tests, the simulator) they are "Memory 1" ... "Memory 16" as
// the unit itself names them. A name is the unit's bytes (Shift-JIS). The channels keep the
// unit's own "In 1" and "Out 1" in every language: the diagram's name boxes are sized for them.
class IDefaultNames
{
public:
    virtual ~IDefaultNames() = default;
    // number: 1-16
    virtual std::string MemoryName(int number) const = 0;
};

// The installed names, or nullptr.
IDefaultNames* GetDefaultNames();
// Installs the names (nullptr removes them) and returns the previous ones.
IDefaultNames* SetDefaultNames(IDefaultNames* names);
