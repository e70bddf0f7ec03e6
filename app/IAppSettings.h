#pragma once
#include <QString>

// What the program keeps of the user's choices between runs and hands to the dialogs that need
// it: the template folders last used, the page margins and how many pages the print preview
// shows side by side. The application implements it; a
// dialog or print job given none starts in the current folder with the default margins.
class IAppSettings
{
public:
    virtual ~IAppSettings() = default;

    virtual QString GetTemplateDir() const = 0;
    virtual void SetTemplateDir(const QString& folder) = 0;
    virtual QString GetXoverTemplateDir() const = 0;
    virtual void SetXoverTemplateDir(const QString& folder) = 0;
    // Margins in whole millimetres by side (0 left, 1 top, 2 right, 3 bottom).
    virtual int GetMargin(int side) const = 0;
    virtual void SetMargin(int side, int millimetres) = 0;
    // Pages the print preview shows side by side, 1 or 2, as the user last left it.
    virtual int GetPreviewPages() const = 0;
    virtual void SetPreviewPages(int pages) = 0;
};
