/*
 * Answers each host query by reading the document's text accessors and converting each QString to
 * std::string; the four level queries share one helper keyed by a field number from 0 to 3.
 */
#include "CPlugInHost.h"

#include "CMiraDoc.h"
#include "Layout0853.h"

namespace {
constexpr long kOk = 0;
}

long CPlugInHost::GetDocumentTitle(std::string* title)
{
    if (m_document)
        *title = m_document->GetTitle().toStdString();
    return kOk;
}

long CPlugInHost::GetUnit(long index, CDeviceMan** unit)
{
    *unit = (m_document && index == 0) ? m_document->GetUnit() : nullptr;
    return kOk;
}

long CPlugInHost::GetUnitCount(long* count)
{
    *count = (m_document && m_document->HasUnit()) ? 1 : 0;
    return kOk;
}

long CPlugInHost::GetMainWindow(void** window)
{
    *window = m_mainWindow;
    return kOk;
}

long CPlugInHost::GetFileTime(std::string* text)
{
    if (m_document)
        *text = m_document->GetFileTimeText().toStdString();
    return kOk;
}

long CPlugInHost::GetUserLevelState(std::string* text)
{
    if (m_document)
        *text = m_document->GetUserLevelText().toStdString();
    return kOk;
}

long CPlugInHost::Level(int field, std::string* text)
{
    if (m_document)
        *text = m_document->GetLevelText(field).toStdString();
    return kOk;
}

long CPlugInHost::GetConfigurationLevel(std::string* text) { return Level(0, text); }
long CPlugInHost::GetXoverLevel(std::string* text) { return Level(1, text); }
long CPlugInHost::GetStereoLinkLevel(std::string* text) { return Level(2, text); }
long CPlugInHost::GetNamingLevel(std::string* text) { return Level(3, text); }

long CPlugInHost::GetStoreLevel(long memory, std::string* text)
{
    // Memories are counted from 0 here, so the valid range is 0 to kMemories-1; outside it, text
    // is left untouched.
    if (m_document && memory >= 0 && memory < Layout0853::kMemories)
        *text = m_document->GetStoreLevelText(static_cast<int>(memory)).toStdString();
    return kOk;
}
