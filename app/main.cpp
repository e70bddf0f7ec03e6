#include "BlockViews.h"
#include "CBlockManagerFactory.h"
#include "CMiraApp.h"
#include "CQtClipboard.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The units' block managers and clipboard; both outlive the documents that use them.
    CBlockManagerFactory blockManagers;
    RegisterBlockViews();
    CQtClipboard clipboard;
    CMiraApp app;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!app.InitInstance(arguments))
        return 1;
    const int code = QApplication::exec();
    app.ExitInstance();
    return code;
}
