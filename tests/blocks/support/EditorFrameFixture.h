#pragma once
// A block editor in the program's own frame, opened as the flow view opens it: through the
// unit, into the "Contents View" bar, or by a click on its block in the flow diagram.
#include "RunningAppFixture.h"
#include "BlockViews.h"
#include "CBlockManagerFactory.h"
#include "CDev0853.h"
#include "CFlowView.h"
#include "CFlowWnd.h"
#include "CMainFrame.h"
#include "CMainMenu.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CMiraSplitterWnd.h"
#include "CMiraSubFrame.h"
#include "CMiraTabViewContainer.h"
#include "CTabViewBar.h"
#include "CUndoHistory.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class EditorFrameTest : public RunningAppTest
{
protected:
    static void SetUpTestSuite() { RegisterBlockViews(); }

    void SetUp() override
    {
        RunningAppTest::SetUp();
        if (HasFatalFailure())
            return;
        m_doc->CreateUnit(1, TRUE); // the default unit, without the configuration sheet
        m_frame->OnIdleUpdateCmdUI();
        m_unit = dynamic_cast<CDev0853*>(m_doc->GetUnit());
        ASSERT_NE(m_unit, nullptr);
    }

    template <class View>
    View* Open(int index, int type, int page = 0)
    {
        if (!m_unit->OpenElementEditor(index, type, page))
            return nullptr;
        return FindPage<View>();
    }

    // The page of that class in the "Contents View" or the "Response View" bar, or nullptr.
    template <class View>
    View* FindPage() const
    {
        for (CTabViewBar* bar : {m_frame->GetContentsBar(), m_frame->GetResponseBar()}) {
            QTabWidget* tabs = bar->GetContainer();
            for (int i = 0; i < tabs->count(); ++i)
                if (auto* view = dynamic_cast<View*>(tabs->widget(i)))
                    return view;
        }
        return nullptr;
    }

    CFlowView* Flow() const { return qobject_cast<CFlowView*>(m_frame->SubFrame()->GetSplitter()->GetPane(0)); }

    // A click on the block in the flow diagram, as the user opens its editor.
    void ClickBlock(int channel, int kind)
    {
        CFlowWnd* element = Flow() ? Flow()->GetElement(0) : nullptr;
        ASSERT_NE(element, nullptr);
        const POINT corner = element->GetBlockPoint(channel, static_cast<ElementType>(kind));
        ClickDiagram(QPoint(corner.x + 3, corner.y + 3));
    }

    // A left click at a point of the flow diagram (in the diagram's own coordinates).
    void ClickDiagram(const QPoint& point)
    {
        CFlowView* flow = Flow();
        ASSERT_NE(flow, nullptr);
        const QPoint scrolled(flow->horizontalScrollBar()->value(), flow->verticalScrollBar()->value());
        const QPoint at = point - scrolled;
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(at), QPointF(flow->viewport()->mapToGlobal(at)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(flow->viewport(), &event);
        }
    }

    // A menu command as the user chooses it: the menus are brought up to date first, and a
    // command that is greyed out is a failure.
    void Command(int id)
    {
        m_frame->OnIdleUpdateCmdUI();
        QAction* action = m_frame->Menu().Action(id);
        ASSERT_NE(action, nullptr) << id;
        ASSERT_TRUE(action->isEnabled()) << "command " << id << " is greyed out";
        action->trigger();
    }

    // The main window shown at that size and active, for mouse and keys that go through the
    // platform; no button is left held by an earlier test (QTest's double click holds its own).
    void ShowActive(QSize size)
    {
        m_frame->setWindowState(Qt::WindowNoState);
        m_frame->setGeometry(QRect(QPoint(0, 0), size));
        m_frame->show();
        QApplication::setActiveWindow(m_frame);
        Settle();
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if ((QTestPrivate::qtestMouseButtons | QGuiApplication::mouseButtons()) & button)
                QTest::mouseRelease(m_frame->windowHandle(), button, {}, QPoint(1, 1));
    }

    // Lets queued work run: posted messages, and pages closed by their manager's end.
    static void Settle()
    {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void Undo() { m_doc->GetUndoHistory()->Replay(m_doc->GetRedoHistory()); }

    std::unique_ptr<CBlockManagerFactory> m_factory = std::make_unique<CBlockManagerFactory>();
    CDev0853* m_unit = nullptr;
};
