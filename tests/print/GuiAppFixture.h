#pragma once
// The print tests draw with QtGui: one application object for a suite, made if none is running.
#include <QGuiApplication>

#include <gtest/gtest.h>

struct GuiAppTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "print_tests";
        static char* argv[] = {name};
        if (!QGuiApplication::instance())
            app() = new QGuiApplication(argc, argv);
    }
    static void TearDownTestSuite()
    {
        delete app();
        app() = nullptr;
    }
    static QGuiApplication*& app()
    {
        static QGuiApplication* made = nullptr;
        return made;
    }
};
