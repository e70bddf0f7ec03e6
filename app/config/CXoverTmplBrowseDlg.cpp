#include "CXoverTmplBrowseDlg.h"

#include "CMiraApp.h"

CXoverTmplBrowseDlg::CXoverTmplBrowseDlg(QWidget* parent) : CTmplBrowseDlg(true, parent)
{
    setObjectName(QStringLiteral("XoverTemplateBrowser"));
    Init();
}

void CXoverTmplBrowseDlg::SetRequiredGroupSize(int size)
{
    m_requiredGroupSize = size;
    Refresh();
}

QString CXoverTmplBrowseDlg::StoredFolder() const
{
    const CMiraApp* app = CMiraApp::Instance();
    return app ? app->GetXoverTemplateDir() : QString();
}

void CXoverTmplBrowseDlg::StoreFolder(const QString& folder) const
{
    if (CMiraApp* app = CMiraApp::Instance())
        app->SetXoverTemplateDir(folder);
}
