/*
 * Holds the one installed block manager factory in a file-local pointer; installing a new one
 * hands back the one it replaced.
 */
#include "IBlockManagerFactory.h"

namespace {
IBlockManagerFactory* s_factory = nullptr;
}

IBlockManagerFactory* GetBlockManagerFactory()
{
    return s_factory;
}

IBlockManagerFactory* SetBlockManagerFactory(IBlockManagerFactory* factory)
{
    // The caller gets the old factory back, so it can put it back later or delete it; null when
    // none was installed.
    IBlockManagerFactory* previous = s_factory;
    s_factory = factory;
    return previous;
}
