// The feedback suppressor's status, read while its AUTO run waits for the unit.
#include "CMiraDoc.h"
#include "CMiraDocContents.h"

#include "CDeviceMan.h"
#include "Layout0853.h"

int CMiraDoc::ReadFbsStatus()
{
    CDeviceMan* unit = GetUnit();
    if (!unit || !IsOnline())
        return 0;
    CDataMan& store = unit->GetDataMan();
    store.SystemRecord(Layout0853::kSysFbsStatus).flags |= PRF_READ;
    if (!ReadRecords(SCOPE_SYSTEM))
        return 0;
    return static_cast<int>(store.SystemRecord(Layout0853::kSysFbsStatus).value >> 24);
}
