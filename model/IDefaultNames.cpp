/*
 * Holds the one installed set of default memory names in a file-local pointer; installing returns
 * the previous set.
 */
#include "IDefaultNames.h"

namespace {
IDefaultNames* s_names = nullptr;
}

IDefaultNames* GetDefaultNames()
{
    return s_names;
}

IDefaultNames* SetDefaultNames(IDefaultNames* names)
{
    IDefaultNames* previous = s_names;
    s_names = names;
    return previous;
}
