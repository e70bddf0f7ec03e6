/*
 * Keeps raw pointers to a document and the main window, which every query reads; SetDocument swaps
 * the document, and the window reaches plug-ins only as an untyped pointer.
 */
#pragma once
#include "IPlugInHost.h"

class CMiraDoc;
class QWidget;

// The program's answers to a plug-in, from the active document and the main window.
class CPlugInHost : public IPlugInHost
{
public:
    CPlugInHost(CMiraDoc* document, QWidget* mainWindow) : m_document(document), m_mainWindow(mainWindow) {}
    void SetDocument(CMiraDoc* document) { m_document = document; }

    long GetDocumentTitle(std::string* title) override;
    long GetUnit(long index, CDeviceMan** unit) override;
    long GetUnitCount(long* count) override;
    long GetMainWindow(void** window) override;
    long GetFileTime(std::string* text) override;
    long GetUserLevelState(std::string* text) override;
    long GetConfigurationLevel(std::string* text) override;
    long GetXoverLevel(std::string* text) override;
    long GetStereoLinkLevel(std::string* text) override;
    long GetNamingLevel(std::string* text) override;
    long GetStoreLevel(long memory, std::string* text) override;

private:
    // Shared body of the four level queries; field picks which summary text the document returns.
    long Level(int field, std::string* text);

    CMiraDoc* m_document;
    QWidget* m_mainWindow;
};
