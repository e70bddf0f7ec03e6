/*
 * Builds the crossover template browser on the base browser and lists it again whenever the
 * required group size changes.
 */
#include "CXoverTmplBrowseDlg.h"

CXoverTmplBrowseDlg::CXoverTmplBrowseDlg(IAppSettings* settings, QWidget* parent)
    : CTmplBrowseDlg(true, settings, parent)
{
    setObjectName(QStringLiteral("XoverTemplateBrowser"));
    Init();
}

void CXoverTmplBrowseDlg::SetRequiredGroupSize(int size)
{
    m_requiredGroupSize = size;
    Refresh();
}
