#pragma once
#include <string>

class CDeviceMan;

// What a plug-in may ask of the program: the document's title and unit, the main window and
// the texts of the settings summary. Every operation answers 0; without a document the
// operations that need one leave their out value as it was.
class IPlugInHost
{
public:
    // The interface's identifier; plug-in classes are registered for this category.
    static constexpr const char* kInterfaceId = "{6C1E4A52-93D7-4B0E-A8F1-0530A11E0001}";

    virtual ~IPlugInHost() = default;
    virtual long GetDocumentTitle(std::string* title) = 0;
    // The unit for index 0 when there is one; null otherwise.
    virtual long GetUnit(long index, CDeviceMan** unit) = 0;
    virtual long GetUnitCount(long* count) = 0;
    virtual long GetMainWindow(void** window) = 0;
    virtual long GetFileTime(std::string* text) = 0;
    virtual long GetUserLevelState(std::string* text) = 0;
    virtual long GetConfigurationLevel(std::string* text) = 0;
    virtual long GetXoverLevel(std::string* text) = 0;
    virtual long GetStereoLinkLevel(std::string* text) = 0;
    virtual long GetNamingLevel(std::string* text) = 0;
    virtual long GetStoreLevel(long memory, std::string* text) = 0;
};
