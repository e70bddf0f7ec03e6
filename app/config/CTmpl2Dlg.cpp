#include "CTmpl2Dlg.h"

#include "CMiraApp.h"

namespace {
QString XoverFolder()
{
    const CMiraApp* app = CMiraApp::Instance();
    return app ? app->GetXoverTemplateDir() : QString();
}
} // namespace

CTmpl2Dlg::CTmpl2Dlg(const QString& fileName, const QString& keyword, const QString& comment, QWidget* parent)
    : CTmplSaveDlg(QStringLiteral("q5x"), XoverFolder(), fileName, keyword, comment, parent)
{
    setObjectName(QStringLiteral("XoverTemplateSave"));
}
