/*
 * Binds an input's PEQ records through the base and gives its curve sets the PEQ point kind.
 */
#include "CPEQMan.h"

#include "CPEQCurveSet.h"
#include "ElementType.h"

IMPLEMENT_DYNAMIC(CPEQMan, CEQMan)

BOOL CPEQMan::Configure(int block, int, int memory)
{
    return CEQMan::Configure(block, ET_INPUT_EQ, memory);
}

CCurveSet* CPEQMan::CreateCurveSet()
{
    return new CPEQCurveSet;
}
