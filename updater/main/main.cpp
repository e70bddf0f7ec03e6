#include "CQflashApp.h"
#include "NumberFormatting.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Numbers read and write as in the C locale, whatever the desktop's number settings.
    UseCLocaleNumbers();
    CQflashApp updater;
    const int code = updater.InitInstance();
    updater.ExitInstance();
    return code;
}
