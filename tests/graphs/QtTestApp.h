#pragma once
// One QApplication for the widget and painting tests, created on first use, offscreen and with
// the test-mode standard paths so that no test touches real settings.
#include <QApplication>
#include <QStandardPaths>
#include <cstdlib>

inline QApplication* EnsureQtApp()
{
    static QApplication* app = [] {
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        QStandardPaths::setTestModeEnabled(true);
        static int argc = 1;
        static char name[] = "graphs_tests";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return app;
}
