// The texts of the "Response View" in the program's own window, in both languages: the display
// kind menu gives each choice a letter of its own, and the rows' On buttons read as the editors'
// On/Off buttons beside them do.
#include "RunningAppFixture.h"
#include "EveryEditorUnit.h"
#include "BlockViews.h"
#include "CBlockManagerFactory.h"
#include "CDelayFormView.h"
#include "CDev0853.h"
#include "CFlow0853.h"
#include "CFlowView.h"
#include "CMainFrame.h"
#include "CMiraDoc.h"
#include "CMiraSplitterWnd.h"
#include "CMiraSubFrame.h"
#include "CMiraTabViewContainer.h"
#include "CResponseView.h"
#include "CTabViewBar.h"
#include "CTotalRespView.h"
#include "CommandIds.h"

#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fixture parameterised on a bool that picks the program's language, so every test runs once in
// English and once in Japanese.
class ResponseViewTextsTest : public RunningAppTest, public ::testing::WithParamInterface<bool>
{
protected:
    // Runs once before any test of the suite, so the block views are registered before any program
    // window is started.
    static void SetUpTestSuite() { RegisterBlockViews(); }

    // The program in the language of the test with the crossover's editors and their response
    // views open.
    void SetUp() override
    {
        CleanProfileTest::SetUp();
        // GetParam picks the language; a fatal failure while starting returns at once, so the
        // window is not touched when the program never came up.
        StartAppIn(GetParam());
        if (HasFatalFailure())
            return;
        // A fixed window size keeps the layout the same in every run.
        m_frame->setGeometry(0, 0, 1366, 704);
        // An assertion failing here ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(OpenCrossoverWithResponses(*m_frame, *m_doc));
    }

    // Returns the first tab page of the bar whose dynamic type is Page, or nullptr when no tab has
    // that type; callers assert the result is not null.
    template <class Page>
    Page* PageIn(CTabViewBar* bar) const
    {
        QTabWidget* tabs = bar->GetContainer();
        for (int i = 0; i < tabs->count(); ++i)
            if (auto* page = dynamic_cast<Page*>(tabs->widget(i)))
                return page;
        return nullptr;
    }

    // Built afresh for each test, since gtest makes a new fixture object per test.
    std::unique_ptr<CBlockManagerFactory> m_factory = std::make_unique<CBlockManagerFactory>();
};

} // namespace

TEST_P(ResponseViewTextsTest, TheTypeMenuGivesEachChoiceALetterOfItsOwn)
{
    // Both pages are cast to their shared base so one loop checks each page's menu; a missing page
    // arrives as nullptr and stops at the assertion below.
    for (CResponseViewBase* page : {static_cast<CResponseViewBase*>(PageIn<CResponseView>(m_frame->GetResponseBar())),
                                    static_cast<CResponseViewBase*>(PageIn<CTotalRespView>(m_frame->GetResponseBar()))}) {
        ASSERT_NE(page, nullptr);
        QMenu* menu = page->OpenTypeMenu();
        ASSERT_NE(menu, nullptr);
        QStringList letters;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            // mnemonic gives the key for the letter after '&', for example "Sho&w" gives Alt+W,
            // and an empty sequence when the text has no marked letter.
            const QKeySequence letter = QKeySequence::mnemonic(action->text());
            EXPECT_FALSE(letter.isEmpty()) << action->text().toStdString() << " has no letter";
            EXPECT_FALSE(letters.contains(letter.toString())) << action->text().toStdString() << " repeats " << letter.toString().toStdString();
            letters << letter.toString();
        }
        // Separators are skipped, so this counts only the six choices.
        EXPECT_EQ(letters.size(), 6);
        // Closed so the next page's menu opens with no menu left up.
        menu->close();
    }
}

TEST_P(ResponseViewTextsTest, TheOnButtonsReadAsTheEditorsOnOffButtons)
{
    auto* response = PageIn<CResponseView>(m_frame->GetResponseBar());
    auto* alignment = PageIn<CDelayFormView>(m_frame->GetContentsBar());
    ASSERT_NE(response, nullptr);
    ASSERT_NE(alignment, nullptr);
    // The On/Off button of the editor's first column.
    QPushButton* editors = alignment->ColumnAt(0).onOff;
    auto* on = response->findChild<QPushButton*>(QStringLiteral("2180"));
    ASSERT_NE(on, nullptr);
    // Each button's two texts, pressed and released.
    QStringList responseTexts{on->text()}, editorsTexts{editors->text()};
    // Each button is clicked once so its other text can be read as well.
    on->click();
    editors->click();
    responseTexts << on->text();
    editorsTexts << editors->text();
    // Sorting makes the check ignore which text each button showed first.
    responseTexts.sort();
    editorsTexts.sort();
    EXPECT_EQ(responseTexts, editorsTexts);
    // Both languages are expected to show the English Off and On.
    EXPECT_EQ(responseTexts, (QStringList{QStringLiteral("Off"), QStringLiteral("On")}));
}

// The output response's source buttons and their menu read as the rows' On/Off buttons of the
// crossover response beside them, in both languages.
TEST_P(ResponseViewTextsTest, TheOutputResponsesSourcesReadAsTheOnOffButtons)
{
    auto* total = PageIn<CTotalRespView>(m_frame->GetResponseBar());
    ASSERT_NE(total, nullptr);
    // Accepts button texts such as "Off", "Input 3" or "Input 3 - Mic Bus".
    const QRegularExpression button(QStringLiteral("^(Off|Input \\d+|Input \\d+ - Mic Bus)$"));
    auto* source = total->findChild<QPushButton*>(QStringLiteral("2600"));
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(button.match(source->text()).hasMatch()) << source->text().toStdString();
    QMenu* menu = total->OpenSourceMenu(0);
    ASSERT_NE(menu, nullptr);
    // Menu texts carry '&' letters, such as "&Off" or "Input &3"; the mic bus text has none.
    const QRegularExpression item(QStringLiteral("^(&Off|Input &\\d+|Input \\d+ - Mic Bus)$"));
    QAction* input = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        EXPECT_TRUE(item.match(action->text()).hasMatch()) << action->text().toStdString();
        // Keeps the first enabled Input choice to pick below.
        if (!input && action->isEnabled() && action->text().startsWith(QStringLiteral("Input")))
            input = action;
    }
    ASSERT_NE(input, nullptr) << "an input feeds output 1, directly or through the mic bus";
    input->trigger();
    menu->close();
    // The button shows the chosen text without its '&', so "Input &3" reads "Input 3".
    EXPECT_EQ(source->text(), QString(input->text()).remove(QLatin1Char('&')));
    // The menu was closed above, so it is opened again for the second choice.
    menu = total->OpenSourceMenu(0);
    ASSERT_NE(menu, nullptr);
    menu->actions().first()->trigger(); // Off
    menu->close();
    EXPECT_EQ(source->text(), QStringLiteral("Off"));
}

// The name generator makes the runs read as English and Japanese in test names.
INSTANTIATE_TEST_SUITE_P(Languages, ResponseViewTextsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Japanese" : "English"); });
