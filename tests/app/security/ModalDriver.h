#pragma once
// Acts on a modal dialog that the code under test runs with exec(), or on a popup menu it
// tracks: the action runs once the window is the active one, within the test that asked for
// it (a window that never came leaves no action behind for the next test's windows).
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

template <class Window> void WhenActive(QWidget* (*active)(), std::function<void(Window*)> act)
{
    auto* timer = new QTimer(qApp); // reachable until it is done, even if no window comes
    timer->setInterval(0);
    auto tries = std::make_shared<int>(0);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QObject::connect(timer, &QTimer::timeout, [timer, active, act, tries, test] {
        auto* window = qobject_cast<Window*>(active());
        if (::testing::UnitTest::GetInstance()->current_test_info() != test)
            window = nullptr;
        else if (!window && ++*tries < 10000)
            return;
        timer->stop();
        timer->deleteLater();
        if (window)
            act(window);
    });
    timer->start();
}

template <class Dialog> void WhenModal(std::function<void(Dialog*)> act)
{
    WhenActive<Dialog>(&QApplication::activeModalWidget, std::move(act));
}
