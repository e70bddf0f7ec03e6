#pragma once
// The whole program started as a user starts it (no splash, messages collected instead of shown),
// on a clean profile, and ended after each test.
#include "AppFixture.h"
#include "CMainFrame.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "DesktopLanguage.h"

#include <QString>
#include <QStringList>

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
