#pragma once
// A block editor in the program's own frame, opened as the flow view opens it: through the
// unit, into the "Contents View" bar.
#include "AppFixture.h"
#include "BlockViews.h"
#include "CBlockManagerFactory.h"
#include "CDev0853.h"
#include "CMainFrame.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CMiraTabViewContainer.h"
#include "CTabViewBar.h"
#include "CUndoHistory.h"

#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

class EditorFrameTest : public CleanProfileTest
{
protected:
    static void SetUpTestSuite() { RegisterBlockViews(); }

    void SetUp() override
    {
        CleanProfileTest::SetUp();
        m_app = std::make_unique<CMiraApp>();
        m_app->SetSplashEnabled(false);
        m_app->SetMessageSink([](const QString&) {});
        ASSERT_TRUE(m_app->InitInstance({}));
        m_frame = m_app->MainFrame();
        m_doc = m_app->Document();
        m_doc->CreateUnit(1, TRUE); // the default unit, without the configuration sheet
        m_frame->OnIdleUpdateCmdUI();
        m_unit = dynamic_cast<CDev0853*>(m_doc->GetUnit());
        ASSERT_NE(m_unit, nullptr);
    }

    void TearDown() override
    {
        m_app->ExitInstance();
        m_app.reset();
        CleanProfileTest::TearDown();
    }

    template <class View>
    View* Open(int index, int type, int page = 0)
    {
        if (!m_unit->OpenElementEditor(index, type, page))
            return nullptr;
        QTabWidget* tabs = m_frame->GetContentsBar()->GetContainer();
        for (int i = 0; i < tabs->count(); ++i)
            if (auto* view = dynamic_cast<View*>(tabs->widget(i)))
                return view;
        return nullptr;
    }

    void Undo() { m_doc->GetUndoHistory()->Replay(m_doc->GetRedoHistory()); }

    std::unique_ptr<CBlockManagerFactory> m_factory = std::make_unique<CBlockManagerFactory>();
    std::unique_ptr<CMiraApp> m_app;
    CMainFrame* m_frame = nullptr;
    CMiraDoc* m_doc = nullptr;
    CDev0853* m_unit = nullptr;
};

