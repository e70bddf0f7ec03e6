#pragma once
#include <string>

// The names a new unit gives its channels and memories. The application installs one that
// speaks the user's language; without one (tests, the simulator) a unit is named "In 1",
// "Out 1" and "Memory 1" as the unit itself names them. A name is the unit's bytes (Shift-JIS).
class IDefaultNames
{
public:
    virtual ~IDefaultNames() = default;
    // number: 1-based
    virtual std::string InputName(int number) const = 0;
    virtual std::string OutputName(int number) const = 0;
    virtual std::string MemoryName(int number) const = 0;
};

// The installed names, or nullptr.
IDefaultNames* GetDefaultNames();
// Installs the names (nullptr removes them) and returns the previous ones.
IDefaultNames* SetDefaultNames(IDefaultNames* names);
