#include "CUnitTmplBrowseDlg.h"

#include "CMiraApp.h"

CUnitTmplBrowseDlg::CUnitTmplBrowseDlg(QWidget* parent) : CTmplBrowseDlg(false, parent)
{
    setObjectName(QStringLiteral("UnitTemplateBrowser"));
    Init();
}

// The unit templates' own folder, the one their save dialog uses too.
QString CUnitTmplBrowseDlg::StoredFolder() const
{
    const CMiraApp* app = CMiraApp::Instance();
    return app ? app->GetTemplateDir() : QString();
}

void CUnitTmplBrowseDlg::StoreFolder(const QString& folder) const
{
    if (CMiraApp* app = CMiraApp::Instance())
        app->SetTemplateDir(folder);
}
