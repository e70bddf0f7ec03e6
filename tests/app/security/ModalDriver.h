#pragma once
// Acts on a modal dialog that the code under test runs with exec(): the action runs once the
// dialog is the active modal window, within the test that asked for it (a dialog that never
// came leaves no action behind for the next test's dialogs).
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

template <class Dialog> void WhenModal(std::function<void(Dialog*)> act)
{
    auto* timer = new QTimer(qApp); // reachable until it is done, even if no dialog comes
    timer->setInterval(0);
    auto tries = std::make_shared<int>(0);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QObject::connect(timer, &QTimer::timeout, [timer, act, tries, test] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (::testing::UnitTest::GetInstance()->current_test_info() != test)
            dialog = nullptr;
        else if (!dialog && ++*tries < 10000)
            return;
        timer->stop();
        timer->deleteLater();
        if (dialog)
            act(dialog);
    });
    timer->start();
}
