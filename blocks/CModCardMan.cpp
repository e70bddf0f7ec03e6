/*
 * Decodes the status word the unit reports for each input into channel status, rate code and
 * emphasis, and turns each code into display text. All three getters read the same system record
 * through StatusWord, so an input outside the layout's range reads as 0 in every field.
 */
#include "CModCardMan.h"
#include "CDataMan.h"
#include "CDeviceMan.h"
#include "IUnitDocument.h"
#include "Layout0853.h"

IMPLEMENT_DYNAMIC(CModCardMan, CWndMan)

namespace {
constexpr const char* kNoStatus = "---------";
}

DWORD CModCardMan::StatusWord(int input) const
{
    if (input < 0 || input >= Layout0853::kMaxInputs)
        return 0;
    return GetDataMan()->SystemRecord(Layout0853::SysModuleStatus(input)).value;
}

int CModCardMan::GetChannelStatus(int input) const
{
    // Example: 0x02830000 gives status 2 (Non Audio), rate code 3 (48k) and emphasis 1 (Detect).
    return static_cast<int>(StatusWord(input) >> 24);
}

int CModCardMan::GetFsCode(int input) const
{
    return static_cast<int>((StatusWord(input) >> 16) & 0xF);
}

int CModCardMan::GetEmphasis(int input) const
{
    return static_cast<int>((StatusWord(input) >> 23) & 1);
}

const char* CModCardMan::ChannelStatusText(int code)
{
    static const char* const kTexts[] = {"Lock", "Unlock", "Non Audio", "Non PCM", "DTS-CD"};
    return code >= 0 && code <= 4 ? kTexts[code] : kNoStatus;
}

const char* CModCardMan::FsText(int code)
{
    static const char* const kTexts[] = {"32k", "44.1k", "48k", "88.2k", "96k"};
    // Rate codes are one-based; 0 and anything above 5 show dashes.
    return code >= 1 && code <= 5 ? kTexts[code - 1] : kNoStatus;
}

const char* CModCardMan::EmphasisText(int emphasis)
{
    return emphasis == 0 ? "None" : emphasis == 1 ? "Detect" : kNoStatus;
}

BOOL CModCardMan::IsConnected() const
{
    CDeviceMan* unit = GetUnit();
    IUnitDocument* document = unit ? unit->GetDocument() : nullptr;
    return document && document->IsConnected() ? TRUE : FALSE;
}
