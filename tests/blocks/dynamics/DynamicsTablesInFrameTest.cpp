// The "Leveler All" and "Comp All" tables of the input's Comp/Leveler block in the program's own
// window, in English and in Japanese, on a laptop's and a desk's screen: what their value
// buttons show.
#include "EditorFrameFixture.h"
#include "CCompMan.h"
#include "CDynTableView.h"
#include "DesktopLanguage.h"
#include "ElementType.h"
#include "ScreenSettings.h"
#include "TextFit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

class DynamicsTablesInFrame : public EditorFrameTest, public ::testing::WithParamInterface<ScreenSetting>
{
protected:
    void SetUp() override
    {
        m_desktop = std::make_unique<DesktopLanguage>(GetParam().japanese);
        EditorFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        ShowAtSize(GetParam().window);
        Settle();
    }

    // The table on its page of the "Contents View" bar, in front.
    template <class View>
    View* ShowTable(int page)
    {
        if (!m_unit->OpenElementEditor(0, ET_INPUT_COMP, page))
            return nullptr;
        auto* view = FindPage<View>();
        if (!view)
            return nullptr;
        m_frame->GetContentsBar()->GetContainer()->setCurrentWidget(view);
        Settle();
        return view;
    }

    // The rows of the text's dark ink in the window's picture, inside the control.
    static int InkRows(QWidget* control)
    {
        const QImage window = control->screen()->grabWindow(control->window()->winId()).toImage();
        const QRect place(control->mapTo(control->window(), QPoint(0, 0)), control->size());
        int top = -1, bottom = -1;
        for (int y = place.top() + 3; y < place.bottom() - 2; ++y)
            for (int x = place.left() + 3; x < place.right() - 2; ++x)
                if (qGray(window.pixel(x, y)) < 96) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
        return top < 0 ? 0 : bottom - top + 1;
    }
};

// Every value of the leveler's columns reads in the page's own size, the widest ones ("10000" ms)
// too, whole; so do the values of the compressor's table and the mode switches above them.
TEST_P(DynamicsTablesInFrame, ValuesReadInThePagesSizeAndWhole)
{
    auto* comp = dynamic_cast<CCompMan*>(m_unit->GetInputCompManList().front());
    ASSERT_NE(comp, nullptr);
    for (int c = 0; c < 3; ++c)
        comp->SetMode(c, CCompMan::kModeLeveler);
    comp->SetAttack(0, 20);  // 10000 ms
    comp->SetRelease(0, 12); // 10000 ms
    comp->SetThreshold(0, -20);
    comp->SetGain(0, 20);
    comp->SetGain(5, -70); // "-Inf."
    comp->SetRatio(5, 7);  // "Inf.:1"

    struct Table
    {
        int page;
        std::function<CDynTableView*()> show;
        int widestChannel;
        CDynFormView::Field widestField;
    };
    const Table tables[] = {
        {2, [this] { return static_cast<CDynTableView*>(ShowTable<CLVTabView>(2)); }, 0, CDynFormView::Release},
        {1, [this] { return static_cast<CDynTableView*>(ShowTable<CCGTabView>(1)); }, 5, CDynFormView::Ratio},
    };
    for (const Table& table : tables) {
        SCOPED_TRACE(table.page == 2 ? "Leveler All" : "Comp All");
        CDynTableView* view = table.show();
        ASSERT_NE(view, nullptr);
        QWidget* form = view->widget();
        const int pageSize = QFontInfo(form->font()).pixelSize();
        for (int c = 0; c < 12; ++c) {
            const CDynFormView::Column& column = view->ColumnAt(c);
            std::vector<QPushButton*> buttons(std::begin(column.value), std::end(column.value));
            buttons.push_back(column.modeSwitch);
            for (QPushButton* button : buttons) {
                if (!button->isVisibleTo(form))
                    continue;
                EXPECT_EQ(QFontInfo(button->font()).pixelSize(), pageSize)
                    << "channel " << c + 1 << " \"" << button->text().toStdString() << "\"";
            }
        }
        EXPECT_EQ(TextFit::Problems(form), QStringList()) << "every text whole";
        // As the window shows it: the widest value stands as tall as the same digits in the page's font.
        QPushButton* widest = view->ColumnAt(table.widestChannel).value[table.widestField];
        const int expected = QFontMetrics(form->font()).tightBoundingRect(widest->text()).height();
        EXPECT_NEAR(InkRows(widest), expected, 1) << widest->text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DynamicsTablesInFrame, ::testing::ValuesIn(kEveryScreen), ScreenSettingName);

} // namespace
