/*
 * Supplies MFC's serial support for CTestUnit, declared with CDeviceMan as base and schema 0.
 */
#include "UnitTestSupport.h"

IMPLEMENT_SERIAL(CTestUnit, CDeviceMan, 0)
