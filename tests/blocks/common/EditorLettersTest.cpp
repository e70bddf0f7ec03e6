// The underlined letters of the editor pages, in the program's own window and in both languages:
// a page's letter presses its control only while the keyboard is in that page; elsewhere in the
// window Alt and the letter open the menu bar's menu of that letter, or do nothing.
#include "RunningAppFixture.h"
#include "EveryEditorUnit.h"
#include "BlockViews.h"
#include "CBlockManagerFactory.h"
#include "CDelayView.h"
#include "CDev0853.h"
#include "CEQTabView.h"
#include "CFBSTabView.h"
#include "CFlow0853.h"
#include "CFlowView.h"
#include "CMainFrame.h"
#include "CMiraDoc.h"
#include "CMiraSplitterWnd.h"
#include "CMiraSubFrame.h"
#include "CMiraTabViewContainer.h"
#include "CResponseTabView.h"
#include "CShortDelayView.h"
#include "CTabViewBar.h"
#include "CTotalRespTabView.h"
#include "CXoverTabView.h"
#include "CommandIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

// The class of the page or bar view a control lies in.
std::string PageOf(const QWidget* control)
{
    for (const QWidget* up = control; up; up = up->parentWidget())
        if (qstrcmp(up->metaObject()->className(), "QWidget") != 0 && up != control)
            return up->metaObject()->className();
    return {};
}

bool HasLetter(const QAbstractButton* button, Qt::Key key)
{
    return QKeySequence::mnemonic(button->text()) == QKeySequence(Qt::ALT | key);
}

class EditorLettersTest : public RunningAppTest, public ::testing::WithParamInterface<bool>
{
protected:
    static void SetUpTestSuite() { RegisterBlockViews(); }

    // The program in the language of the test, shown and active, with a unit on which every
    // editor kind has a block, and the "Response View" bar asked for.
    void SetUp() override
    {
        CleanProfileTest::SetUp();
        StartAppIn(GetParam());
        if (HasFatalFailure())
            return;
        m_frame->setGeometry(0, 0, 1366, 704);
        m_frame->show();
        QApplication::setActiveWindow(m_frame);
        m_doc->CreateUnit(1, TRUE);
        m_unit = dynamic_cast<CDev0853*>(m_doc->GetUnit());
        ASSERT_NE(m_unit, nullptr);
        GiveEveryEditorKind(*m_frame, *m_unit);
        Flow()->OnInitialUpdate();
        m_frame->OnCommand(ID_VIEW_RESPONSE);
        Settle();
    }

    CFlowView* Flow() const { return qobject_cast<CFlowView*>(m_frame->SubFrame()->GetSplitter()->GetPane(0)); }
    const CFlow0853& Diagram() const { return *static_cast<CFlow0853*>(Flow()->GetElement(0)); }

    // A click on the block, as the user opens its editor.
    void Click(const RECT& block)
    {
        CFlowView* flow = Flow();
        const QPoint at((block.left + block.right) / 2 - flow->horizontalScrollBar()->value(),
                        (block.top + block.bottom) / 2 - flow->verticalScrollBar()->value());
        QWidget* port = flow->viewport();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(at), QPointF(port->mapToGlobal(at)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(port, &event);
        }
        Settle();
    }

    static void Settle()
    {
        for (int pass = 0; pass < 3; ++pass)
            QApplication::processEvents();
    }

    // The page of that class in either editor bar, brought to the front of its bar.
    template <class Page>
    QWidget* FrontPage() const
    {
        for (CTabViewBar* bar : {m_frame->GetContentsBar(), m_frame->GetResponseBar()}) {
            QTabWidget* tabs = bar->GetContainer();
            for (int i = 0; i < tabs->count(); ++i)
                if (dynamic_cast<Page*>(tabs->widget(i))) {
                    tabs->setCurrentIndex(i);
                    Settle();
                    return tabs->widget(i);
                }
        }
        return nullptr;
    }

    // Alt and the key, typed where the keyboard is.
    static void TypeLetter(Qt::Key key)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, Qt::AltModifier);
    }

    // The menu of the menu bar whose letter the key is, or nullptr.
    QMenu* MenuOfLetter(Qt::Key key) const
    {
        for (QAction* action : m_frame->menuBar()->actions())
            if (action->menu() && QKeySequence::mnemonic(action->text()) == QKeySequence(Qt::ALT | key))
                return action->menu();
        return nullptr;
    }

    // Closes the menu or the window the pressed control opened; the main window is the active
    // one again.
    void CloseWhatOpened() const
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
                dialog->reject();
        Settle();
        QApplication::setActiveWindow(m_frame);
    }

    CDev0853* m_unit = nullptr;
    std::unique_ptr<CBlockManagerFactory> m_factory = std::make_unique<CBlockManagerFactory>();
};

// A page and one of its letters.
struct PageLetter
{
    const char* page;
    std::function<RECT(const CFlow0853&)> block;
    std::function<QWidget*()> find;
    Qt::Key key;
};

} // namespace

TEST_P(EditorLettersTest, APagesLetterActsOnlyWhileTheKeyboardIsInThePage)
{
    const auto inputEq = [](const CFlow0853& e) { return e.GetInputBlockRect(0, 1); };
    const auto xover = [](const CFlow0853& e) { return e.GetOutputBlockRect(4, 1); };
    const auto delay = [](const CFlow0853& e) { return e.GetOutputBlockRect(0, 4); };
    const auto filter = [](const CFlow0853& e) { return e.GetOutputBlockRect(0, 2); };
    const auto fbs = [](const CFlow0853& e) { return e.GetFbsRect(); };
    const auto eqPage = [this] { return FrontPage<CEQTabView>(); };
    const auto delayPage = [this] { return FrontPage<CDelayTabView>(); };
    const auto xoverPage = [this] { return FrontPage<CXoverTabView>(); };
    const auto alignmentPage = [this] { return FrontPage<CShortDelayTabView>(); };
    const auto responsePage = [this] { return FrontPage<CResponseTabView>(); };
    const auto totalPage = [this] { return FrontPage<CTotalRespTabView>(); };
    const auto fbsPage = [this] { return FrontPage<CFBSTabView>(); };
    const PageLetter cases[] = {
        {"equaliser: Options", inputEq, eqPage, Qt::Key_O},
        {"equaliser: Table", inputEq, eqPage, Qt::Key_T},
        {"equaliser: Response Viewer", inputEq, eqPage, Qt::Key_R},
        {"delay: Options...", delay, delayPage, Qt::Key_O},
        {"crossover: Scale...", xover, xoverPage, Qt::Key_S},
        {"crossover: Table", xover, xoverPage, Qt::Key_T},
        {"driver alignment: Options...", xover, alignmentPage, Qt::Key_O},
        {"crossover response: Scale...", xover, responsePage, Qt::Key_S},
        {"crossover response: Import", xover, responsePage, Qt::Key_I},
        {"output response: Scale...", filter, totalPage, Qt::Key_S},
        {"feedback suppressor: Scale...", fbs, fbsPage, Qt::Key_S},
        {"feedback suppressor: Table", fbs, fbsPage, Qt::Key_T},
    };
    for (const PageLetter& c : cases) {
        SCOPED_TRACE(c.page);
        if (!m_frame->GetResponseBar()->isVisible())
            m_frame->OnCommand(ID_VIEW_RESPONSE);
        Click(c.block(Diagram()));
        QWidget* page = c.find();
        ASSERT_NE(page, nullptr);
        std::map<QAbstractButton*, int> presses;
        QObject counting;
        QAbstractButton* target = nullptr;
        for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
            QObject::connect(button, &QAbstractButton::pressed, &counting, [&presses, button] { ++presses[button]; });
            if (HasLetter(button, c.key) && button->isVisible())
                target = button;
        }
        ASSERT_NE(target, nullptr) << "no control of the page has the letter";
        ASSERT_TRUE(target->isEnabled());

        // The keyboard in the flow view: the letter is the menu bar's.
        Flow()->setFocus();
        ASSERT_TRUE(Flow()->hasFocus());
        TypeLetter(c.key);
        QMenu* menu = MenuOfLetter(c.key);
        EXPECT_EQ(QApplication::activePopupWidget(), menu) << "the menu bar's menu of the letter opens";
        EXPECT_TRUE(presses.empty()) << "no control of the page is pressed";
        CloseWhatOpened();

        // The keyboard in the page, on a control of its own: the letter presses its control.
        QWidget* inPage = nullptr;
        for (QWidget* control : page->findChildren<QWidget*>())
            if (!inPage && control != target && control->isVisible() && (control->focusPolicy() & Qt::TabFocus))
                inPage = control;
        ASSERT_NE(inPage, nullptr);
        inPage->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), inPage);
        TypeLetter(c.key);
        EXPECT_EQ(presses, (std::map<QAbstractButton*, int>{{target, 1}}))
            << target->text().toStdString() << " is pressed, and nothing else";
        EXPECT_TRUE(QApplication::activePopupWidget() == nullptr || QApplication::activePopupWidget() != menu)
            << "the menu bar's menu stays shut";
        CloseWhatOpened();
    }
}

// Every editor opened in turn, with the response views: no control of the main window, of its
// pages or of its bars claims its letter for the whole window.
TEST_P(EditorLettersTest, NoControlOfTheWindowClaimsItsLetterForTheWholeWindow)
{
    const std::function<RECT(const CFlow0853&)> blocks[] = {
        [](const CFlow0853& e) { return e.GetInputBlockRect(0, 0); },
        [](const CFlow0853& e) { return e.GetInputBlockRect(0, 1); },
        [](const CFlow0853& e) { return e.GetInputBlockRect(0, 2); },
        [](const CFlow0853& e) { return e.GetInputBlockRect(0, 3); },
        [](const CFlow0853& e) { return e.GetInputBlockRect(0, 4); },
        [](const CFlow0853& e) { return e.GetMatrixRect(); },
        [](const CFlow0853& e) { return e.GetOutputBlockRect(0, 0); },
        [](const CFlow0853& e) { return e.GetOutputBlockRect(4, 1); },
        [](const CFlow0853& e) { return e.GetOutputBlockRect(0, 2); },
        [](const CFlow0853& e) { return e.GetOutputBlockRect(0, 3); },
        [](const CFlow0853& e) { return e.GetOutputBlockRect(0, 4); },
        [](const CFlow0853& e) { return e.GetEffectRect(); },
        [](const CFlow0853& e) { return e.GetFbsRect(); },
        [](const CFlow0853& e) { return e.GetSlotRect(0); },
        [](const CFlow0853& e) { return e.GetSlotRect(1); },
        [](const CFlow0853& e) { return e.GetSlotRect(2); },
        [](const CFlow0853& e) { return e.GetSlotRect(3); },
    };
    m_frame->MemoryBar()->show();
    int lettered = 0;
    for (const auto& block : blocks) {
        Click(block(Diagram()));
        for (QAbstractButton* button : m_frame->findChildren<QAbstractButton*>()) {
            const QWidget* window = button->window();
            if (window != m_frame && !qobject_cast<const QDockWidget*>(window))
                continue; // a dialog's letters are its own
            if (QKeySequence::mnemonic(button->text()).isEmpty())
                continue;
            ++lettered;
            EXPECT_TRUE(button->shortcut().isEmpty()) << button->text().toStdString() << " in " << PageOf(button);
        }
    }
    EXPECT_GT(lettered, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, EditorLettersTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Japanese" : "English");
                         });
