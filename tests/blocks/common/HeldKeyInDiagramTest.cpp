// An arrow key held down in the program's window, its repeats made as a desktop makes them: held
// in the flow diagram it walks block after block (each step opens the block's editors, which
// take the keyboard for a moment); pressed on an editor whose page then closes (a reconnect
// builds the editors anew) and held on while the diagram has the keyboard, it walks nothing
// there until it is pressed again. On an English desktop at 1366x768 and a Japanese one at
// 1920x1080.
#include "EditorFrameFixture.h"
#include "CEQCtrl.h"
#include "CEQTabView.h"
#include "CFlowWnd.h"
#include "DesktopLanguage.h"
#include "ElementType.h"

#include <QTest>

#include <gtest/gtest.h>

#include <utility>

namespace {

class HeldKeyInDiagramTest : public EditorFrameTest, public testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        EditorFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        if (GetParam()) {
            ExitApp();
            m_desktop = std::make_unique<DesktopLanguage>(true);
            StartApp();
            ASSERT_NE(m_frame, nullptr);
            m_doc->CreateUnit(1, TRUE);
            m_unit = dynamic_cast<CDev0853*>(m_doc->GetUnit());
            ASSERT_NE(m_unit, nullptr);
        }
        ShowActive(GetParam() ? QSize(1920, 1080) : QSize(1366, 768));
    }

    // The block selected in the diagram (channel, part).
    std::pair<int, int> Selection()
    {
        std::pair<int, int> selection{-2, -2};
        if (CFlowWnd* element = Flow() ? Flow()->GetElement(0) : nullptr)
            element->GetSelection(&selection.first, &selection.second);
        return selection;
    }

    // The key goes to the window with the keyboard, as the desktop sends it.
    QWindow* KeyboardWindow() const
    {
        QWindow* window = QGuiApplication::focusWindow();
        return window ? window : m_frame->windowHandle();
    }
    void Press(Qt::Key key) { QTest::keyPress(KeyboardWindow(), key); }
    void Repeat(Qt::Key key)
    {
        qt_handleKeyEvent(KeyboardWindow(), QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        Settle();
    }
    void Release(Qt::Key key) { QTest::keyRelease(KeyboardWindow(), key); }
};

} // namespace

TEST_P(HeldKeyInDiagramTest, OnlyAKeyPressedInTheDiagramWalksItWhileHeld)
{
    ClickBlock(0, ET_INPUT_EQ);
    Settle();
    auto* page = FindPage<CEQTabView>();
    ASSERT_NE(page, nullptr);
    const std::pair<int, int> eq = Selection();

    // Right pressed on the graph, and held on while the editors are built anew.
    page->GetGraph()->setFocus();
    Settle();
    Press(Qt::Key_Right);
    m_unit->ClearContentsBar();
    m_unit->ResetManagers(-1);
    Settle();
    ASSERT_EQ(FindPage<CEQTabView>(), nullptr);
    for (int i = 0; i < 8; ++i)
        Repeat(Qt::Key_Right);
    Release(Qt::Key_Right);
    EXPECT_EQ(Selection(), eq) << "a key held on from a closed editor walks nothing";

    // Pressed in the diagram and held: each repeat walks on.
    Flow()->setFocus();
    Settle();
    Press(Qt::Key_Right);
    Settle();
    const std::pair<int, int> first = Selection();
    EXPECT_NE(first, eq) << "a press walks";
    Repeat(Qt::Key_Right);
    const std::pair<int, int> second = Selection();
    EXPECT_NE(second, first) << "held, it walks on";
    Repeat(Qt::Key_Right);
    EXPECT_NE(Selection(), second);
    Release(Qt::Key_Right);
}

INSTANTIATE_TEST_SUITE_P(, HeldKeyInDiagramTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Japanese1920" : "English1366"; });
