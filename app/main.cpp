#include "BlockViews.h"
#include "CBlockManagerFactory.h"
#include "CCommandLinePrint.h"
#include "CCurveSet.h"
#include "CMiraApp.h"
#include "CProfile.h"
#include "CQtClipboard.h"
#include "CShellOpen.h"
#include "NumberFormatting.h"
#include "ResponseViewSupport.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[])
{
    CCommandLinePrint::RunOffscreenWithoutDisplay(argc, argv);
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    // A program of this user runs already: it takes this start's document and comes forward.
    // A print run is a program of its own: it neither hands over nor takes documents handed.
    CShellOpen shellOpen;
    if (!CCommandLinePrint::FromArguments(arguments) && shellOpen.Begin(arguments) == CShellOpen::Start::HandedOver)
        return 0;
    // Numbers read and write as in the C locale, whatever the desktop's number settings.
    UseCLocaleNumbers();
    // The units' block managers and clipboard; both outlive the documents that use them.
    CBlockManagerFactory blockManagers;
    RegisterBlockViews();
    CQtClipboard clipboard;
    // The response curves' colours live in the profile value "LineColor" (48 bytes).
    CCurveSet::SetColourProfile(
        [] {
            const QByteArray bytes = CProfile().GetProfileBinary(QStringLiteral("Settings"), QStringLiteral("LineColor"));
            return bytes.toStdString();
        },
        [](const std::string& bytes) {
            CProfile().WriteProfileBinary(QStringLiteral("Settings"), QStringLiteral("LineColor"),
                                          QByteArray::fromStdString(bytes));
        });
    CMiraApp app;
    shellOpen.DeliverTo(app);
    // Measured-response files are looked for in the import folder of the directory settings.
    SetImportFolderAccess([&app] { return app.GetImportDir().toStdString(); },
                          [&app](const std::string& folder) { app.SetImportDir(QString::fromStdString(folder)); });
    if (!app.InitInstance(arguments)) {
        app.ExitInstance(); // the settings are written back as at any end
        return app.ExitStatusOfStartUp();
    }
    const int code = QApplication::exec();
    app.ExitInstance();
    return code;
}
