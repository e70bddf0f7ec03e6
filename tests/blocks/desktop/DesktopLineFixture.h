#pragma once
// The program on line with the paced simulated unit (EditorPacedLineTest), its main window shown
// on the test program's own X desktop (XDesktop), and the user's hand on the server's keyboard
// and pointer.
#include "EditorPacedLineFixture.h"
#include "CCommErrorDlg.h"
#include "XDesktop.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

class DesktopLineTest : public EditorPacedLineTest
{
protected:
    using EditorPacedLineTest::EditorPacedLineTest;

    void SetUp() override
    {
        ASSERT_NE(XDesktop::Get(), nullptr);
        EditorPacedLineTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame));
        m_frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame));
    }

    static XDesktop& Desktop() { return *XDesktop::Get(); }

    // The pointer over a point of a widget.
    static void PointAt(QWidget* widget, QPoint point) { Desktop().MoveTo(widget->mapToGlobal(point)); }
    // A click on a widget's middle as the user clicks it.
    static void Click(QWidget* widget)
    {
        PointAt(widget, widget->rect().center());
        Desktop().Button(1, true);
        Desktop().Button(1, false);
    }

    // The link's error window, up and shown on the screen, or null.
    static CCommErrorDlg* ShownErrorWindow()
    {
        auto* window = qobject_cast<CCommErrorDlg*>(QApplication::activeModalWidget());
        return window && window->windowHandle() && window->windowHandle()->isExposed() ? window : nullptr;
    }
    // The user clicks Retry or Cancel in it.
    static void ClickAnswer(CCommErrorDlg& window, bool retry)
    {
        QPushButton* button = window.RetryButton();
        if (!retry)
            for (QPushButton* other : window.findChildren<QPushButton*>())
                if (other != window.RetryButton())
                    button = other;
        Click(button);
    }
};
