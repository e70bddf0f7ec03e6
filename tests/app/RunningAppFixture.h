#pragma once
// The whole program started as a user starts it (no splash, messages collected instead of shown),
// on a clean profile, and ended after each test.
#include "AppFixture.h"
#include "CConfigSheet.h"
#include "CMainFrame.h"
#include "CMiraApp.h"
#include "CFlowView.h"
#include "CMiraDoc.h"
#include "CMiraSubFrame.h"
#include "CommandIds.h"
#include "DesktopLanguage.h"
#include "ScreenSettings.h"

#include <QApplication>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

class RunningAppTest : public CleanProfileTest
{
protected:
    void SetUp() override
    {
        CleanProfileTest::SetUp();
        StartApp();
    }

    void TearDown() override
    {
        ExitApp();
        CleanProfileTest::TearDown();
    }

    // A test that starts the program again (to see what it kept) ends it first.
    void StartApp(const QStringList& arguments = {})
    {
        m_app = std::make_unique<CMiraApp>();
        m_app->SetSplashEnabled(false);
        m_app->SetMessageSink([this](const QString& text) { m_messages.push_back(text); });
        ASSERT_TRUE(m_app->InitInstance(arguments));
        m_frame = m_app->MainFrame();
        m_doc = m_app->Document();
    }

    // Starts the program on a desktop of the language given, which holds until the program ends.
    void StartAppIn(bool japanese)
    {
        m_desktop = std::make_unique<DesktopLanguage>(japanese);
        StartApp();
    }

    // The main window at the size given (not maximised), shown.
    void ShowAtSize(QSize window)
    {
        m_frame->setWindowState(Qt::WindowNoState);
        m_frame->setGeometry(QRect(QPoint(0, 0), window));
        m_frame->show();
    }

    // Starts the program on a desktop of the language given, in a window of the size given, with
    // the default unit in it, and gives the diagram's first pane (null if there is none).
    CFlowView* StartWithUnitIn(bool japanese, QSize window)
    {
        StartAppIn(japanese);
        if (!m_frame)
            return nullptr;
        m_frame->resize(window);
        m_frame->show();
        m_doc->CreateUnit(1, TRUE);
        QApplication::processEvents();
        return qobject_cast<CFlowView*>(m_frame->SubFrame()->GetSplitter()->GetPane(0));
    }

    // Unit > Create from the main window, the configuration sheet taken as it opens: every slot
    // Blank, no crossover.
    void CreateUnitThroughSheet()
    {
        QTimer::singleShot(0, [] {
            if (auto* sheet = qobject_cast<CConfigSheet*>(QApplication::activeModalWidget())) {
                sheet->Next();
                sheet->Finish();
            }
        });
        m_frame->OnCommand(ID_UNIT_CREATE);
    }

    void ExitApp()
    {
        if (m_app) {
            m_app->ExitInstance();
            m_app.reset();
            m_frame = nullptr;
            m_doc = nullptr;
        }
        m_desktop.reset();
    }

    std::unique_ptr<DesktopLanguage> m_desktop;
    std::unique_ptr<CMiraApp> m_app;
    CMainFrame* m_frame = nullptr;
    CMiraDoc* m_doc = nullptr;
    std::vector<QString> m_messages;
};

// The program started on a desktop of each setting in turn, its window at that screen's size.
class RunningOnScreenTest : public RunningAppTest, public ::testing::WithParamInterface<ScreenSetting>
{
protected:
    void SetUp() override
    {
        CleanProfileTest::SetUp();
        StartAppIn(GetParam().japanese);
        if (!HasFatalFailure())
            ShowAtSize(GetParam().window);
    }
};
