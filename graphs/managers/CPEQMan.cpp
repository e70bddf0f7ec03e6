#include "CPEQMan.h"

#include "CPEQCurveSet.h"

IMPLEMENT_DYNAMIC(CPEQMan, CEQMan)

BOOL CPEQMan::Configure(int block, int, int memory)
{
    return CEQMan::Configure(block, 2, memory);
}

CCurveSet* CPEQMan::CreateCurveSet()
{
    return new CPEQCurveSet;
}
