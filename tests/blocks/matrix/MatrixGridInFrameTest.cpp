// The matrix editor opened from the flow diagram of the program's own window, in English and in
// Japanese, on a laptop's and a desk's screen.
#include "EditorFrameFixture.h"
#include "ScreenSettings.h"
#include "CCrosspointGrid.h"
#include "CMatrixView.h"
#include "DesktopLanguage.h"
#include "ElementType.h"
#include "Layout0853.h"
#include "WindowPictures.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class MatrixGridInFrame : public EditorFrameTest, public ::testing::WithParamInterface<ScreenSetting>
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
};

// The MIC bus's row and column read "MIC Bus" in both languages, whole, as the print-out and the
// response views name it.
TEST_P(MatrixGridInFrame, TheMicBusIsHeadedMicBusInEveryLanguage)
{
    ClickBlock(0, ET_MATRIX);
    Settle();
    auto* view = FindPage<CMatrixTabView>();
    ASSERT_NE(view, nullptr) << "the matrix editor opens from its block";
    CCrosspointGrid* grid = view->Grid();
    ASSERT_NE(grid, nullptr);
    LeavePicture(m_frame, QStringLiteral("editor-pictures"),
                 QString::fromLatin1(GetParam().japanese ? "ja " : "en ") + QString::number(GetParam().window.width()) +
                     QStringLiteral(" matrix heading"));
    const QString micBus = QStringLiteral("MIC Bus");
    EXPECT_EQ(grid->RowHeading(Layout0853::kMicBusRow), micBus);
    EXPECT_EQ(grid->ColumnHeading(Layout0853::kMicBusColumn), micBus);
    EXPECT_EQ(grid->RowCaption(Layout0853::kMicBusRow), micBus) << "shown whole";
    EXPECT_EQ(grid->ColumnCaption(Layout0853::kMicBusColumn), micBus) << "shown whole";
}

INSTANTIATE_TEST_SUITE_P(Screens, MatrixGridInFrame, ::testing::ValuesIn(kEveryScreen), ScreenSettingName);

} // namespace
