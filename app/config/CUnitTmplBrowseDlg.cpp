/*
 * Sets up the unit browser: plain icons and every file usable, built by Init.
 */
#include "CUnitTmplBrowseDlg.h"

CUnitTmplBrowseDlg::CUnitTmplBrowseDlg(IAppSettings* settings, QWidget* parent)
    : CTmplBrowseDlg(false, settings, parent)
{
    setObjectName(QStringLiteral("UnitTemplateBrowser"));
    Init();
}
