#include "CUnitTmplBrowseDlg.h"

#include "IAppSettings.h"

CUnitTmplBrowseDlg::CUnitTmplBrowseDlg(IAppSettings* settings, QWidget* parent)
    : CTmplBrowseDlg(false, parent), m_settings(settings)
{
    setObjectName(QStringLiteral("UnitTemplateBrowser"));
    Init();
}

// The unit templates' own folder, the one their save dialog uses too.
QString CUnitTmplBrowseDlg::StoredFolder() const
{
    return m_settings ? m_settings->GetTemplateDir() : QString();
}

void CUnitTmplBrowseDlg::StoreFolder(const QString& folder) const
{
    if (m_settings)
        m_settings->SetTemplateDir(folder);
}
