#include "CXoverTmplBrowseDlg.h"

#include "IAppSettings.h"

CXoverTmplBrowseDlg::CXoverTmplBrowseDlg(IAppSettings* settings, QWidget* parent)
    : CTmplBrowseDlg(true, parent), m_settings(settings)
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
    return m_settings ? m_settings->GetXoverTemplateDir() : QString();
}

void CXoverTmplBrowseDlg::StoreFolder(const QString& folder) const
{
    if (m_settings)
        m_settings->SetXoverTemplateDir(folder);
}
