#include "CTmpl1Dlg.h"

#include "CMiraApp.h"

namespace {
QString UnitFolder()
{
    const CMiraApp* app = CMiraApp::Instance();
    return app ? app->GetTemplateDir() : QString();
}
} // namespace

CTmpl1Dlg::CTmpl1Dlg(const QString& fileName, const QString& keyword, const QString& comment, QWidget* parent)
    : CTmplSaveDlg(QStringLiteral("q5c"), UnitFolder(), fileName, keyword, comment, parent)
{
    setObjectName(QStringLiteral("UnitTemplateSave"));
}
