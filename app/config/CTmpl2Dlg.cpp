/*
 * Makes the template save dialog save crossover templates (".q5x"), starting in the settings'
 * crossover-template folder.
 */
#include "CTmpl2Dlg.h"

#include "IAppSettings.h"

namespace {
// Null settings give an empty start folder.
QString StartFolder(const IAppSettings* settings) { return settings ? settings->GetXoverTemplateDir() : QString(); }
} // namespace

CTmpl2Dlg::CTmpl2Dlg(const IAppSettings* settings, const QString& fileName, const QString& keyword,
                     const QString& comment, QWidget* parent)
    : CTmplSaveDlg(QStringLiteral("q5x"), StartFolder(settings), fileName, keyword, comment, parent)
{
    setObjectName(QStringLiteral("XoverTemplateSave"));
}
