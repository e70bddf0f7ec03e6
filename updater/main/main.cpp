#include "CQflashApp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    CQflashApp updater;
    const int code = updater.InitInstance();
    updater.ExitInstance();
    return code;
}
