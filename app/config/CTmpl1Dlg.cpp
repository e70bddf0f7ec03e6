/*
 * Makes the template save dialog save unit templates (".q5c"), starting in the settings'
 * unit-template folder.
 */
#include "CTmpl1Dlg.h"

#include "IAppSettings.h"

namespace {
// Null settings give an empty start folder.
QString StartFolder(const IAppSettings* settings) { return settings ? settings->GetTemplateDir() : QString(); }
} // namespace

CTmpl1Dlg::CTmpl1Dlg(const IAppSettings* settings, const QString& fileName, const QString& keyword,
                     const QString& comment, QWidget* parent)
    : CTmplSaveDlg(QStringLiteral("q5c"), StartFolder(settings), fileName, keyword, comment, parent)
{
    setObjectName(QStringLiteral("UnitTemplateSave"));
}
