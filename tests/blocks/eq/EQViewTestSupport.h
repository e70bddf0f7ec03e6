#pragma once
// A unit in a document with its block managers and an editor frame whose "Contents View" bar
// creates the real pages, so that an editor opens as the flow view's double-click opens it.
#include "CBlockManagerFactory.h"
#include "CTabViewPageBase.h"
#include "CViewRegistry.h"
#include "EQViews.h"
#include "IBlockView.h"
#include "JapaneseTexts.h"
#include "ILayoutDocument.h"
#include "Unit0853Fixture.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

// How a table's heading lines up: the heading's own alignment, else its header's.
inline Qt::Alignment HeadingAlignment(const QTableWidget* table, int column)
{
    const QVariant own = table->model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole);
    const Qt::Alignment alignment =
        own.isValid() ? Qt::Alignment(own.toInt()) : table->horizontalHeader()->defaultAlignment();
    return alignment & Qt::AlignHorizontal_Mask;
}

class EditorDocument : public FakeUnitDocument
{
public:
    BOOL IsOnline() const override { return online; }
    int ReadFbsStatus() override
    {
        ++statusReads;
        return statusReplies.empty() ? 0 : [this] {
            const int s = statusReplies.front();
            statusReplies.erase(statusReplies.begin());
            return s;
        }();
    }
    // Every page gets the message as the editor bars pass the document's messages on (the
    // program's own route is tested in the frame, EditorsFollowTheDocumentTest).
    void SendToViews(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) override
    {
        FakeUnitDocument::SendToViews(msg, wParam, lParam);
        for (IBlockView* view : views)
            if (auto* page = dynamic_cast<ILayoutView*>(view))
                page->OnViewMessage(msg, wParam, lParam);
    }

    BOOL online = FALSE;
    std::vector<int> statusReplies;
    int statusReads = 0;
    std::vector<IBlockView*> views;
};

class PageBar : public ITabBar
{
public:
    explicit PageBar(EditorDocument* document) : m_document(document) {}
    bool HasWindow() const override { return true; }
    bool IsVisible() const override { return visible; }
    void Hide() override { visible = false; }
    void Show() override { visible = true; }
    void ShowBar(int) override {}
    void RemoveAllTabs() override
    {
        while (tabs.count() > 0) {
            QWidget* page = tabs.widget(0);
            tabs.removeTab(0);
            auto& views = m_document->views;
            views.erase(std::remove(views.begin(), views.end(), dynamic_cast<IBlockView*>(page)), views.end());
            delete page;
        }
    }
    void AddTab(const ViewOpenRequest& request) override
    {
        QWidget* view = CViewRegistry::CreateView(request, &tabs);
        if (!view)
            return;
        tabs.addTab(view, QString::fromStdString(request.title));
        if (auto* block = dynamic_cast<IBlockView*>(view))
            m_document->views.push_back(block);
        if (CTabViewPageBase* page = CTabViewPageBase::FromWidget(view))
            page->OnInitialUpdate();
    }
    int RemoveTab(int) override { return 0; }

    QTabWidget tabs;
    bool visible = true;

private:
    EditorDocument* m_document;
};

class EditorFrame : public IEditorFrame
{
public:
    explicit EditorFrame(EditorDocument* document) : contents(document), response(document) {}
    ITabBar* GetContentsBar() override { return &contents; }
    ITabBar* GetResponseBar() override { return &response; }
    PageBar contents;
    PageBar response;
};

class EQViewTest : public UnitTestFixture<CDev0853, EditorDocument>
{
protected:
    void SetUp() override
    {
        RegisterEQViews();
        UnitTestFixture::SetUp();
        g_bRecordUndo = TRUE;
        Store().SystemRecord(Layout0853::kSysUnitNumber).value = 1;
        frame = std::make_unique<EditorFrame>(&doc);
        previousFrame = SetEditorFrame(frame.get());
        frame->contents.tabs.resize(1400, 800);
        frame->contents.tabs.show();
    }

    void TearDown() override
    {
        frame->contents.RemoveAllTabs();
        unit->ResetManagers(-1);
        SetEditorFrame(previousFrame);
        frame.reset();
        UnitTestFixture::TearDown();
    }

    template <class View>
    View* Open(int index, int type)
    {
        CWndMan* manager = unit->OpenElementEditor(index, type, 0);
        EXPECT_NE(manager, nullptr);
        QApplication::processEvents();
        auto* view = dynamic_cast<View*>(frame->contents.tabs.currentWidget());
        EXPECT_NE(view, nullptr);
        return view;
    }

    // A move with no button held is the pointer's own: the desktop's pointer goes there too, as
    // the graphs' hover reads it.
    static void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        if (type == QEvent::MouseMove && held == Qt::NoButton)
            QCursor::setPos(target->mapToGlobal(at));
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    // Runs action once the next modal dialog is up (a value dialog the code under test opens).
    static void WhenModal(std::function<void(QWidget*)> action)
    {
        QTimer::singleShot(0, [action] {
            if (QWidget* modal = QApplication::activeModalWidget())
                action(modal);
        });
    }

    int Steps() { return doc.undo.GetStepCount(); }
    void Undo() { doc.undo.Replay(&doc.redo); }

    CBlockManagerFactory factory;
    std::unique_ptr<EditorFrame> frame;
    IEditorFrame* previousFrame = nullptr;
};
