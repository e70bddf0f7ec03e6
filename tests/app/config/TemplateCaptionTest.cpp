// The unit template's button of the configuration sheet in the running program, on each desktop:
// its caption follows the button's width as the sheet is resized.
#include "../RunningAppFixture.h"
#include "CConfigSheet.h"
#include "CUnitPage.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TemplateCaption : public RunningOnScreenTest
{
};

} // namespace

// A file's name too long for the button is cut with "..."; once the sheet is widened until the
// name fits, the button shows it whole, and cut again when the sheet is narrowed back.
TEST_P(TemplateCaption, FollowsTheButtonsWidthAsTheSheetIsResized)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString name = QStringLiteral("Main hall, summer season: lectern microphones, choir, band returns and hall speakers.q5c");
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // The sheet as the Unit menu's Create opens it, over the main window (shown here without its
    // own event loop, so that the test can resize it as a user does).
    CConfigSheet sheet(m_frame);
    sheet.show();
    QApplication::processEvents();
    CUnitPage* page = sheet.UnitPage();
    page->TemplateRadio()->click();
    page->SetTemplatePath(file.fileName());
    QPushButton* button = page->TemplateButton();
    const int needed = QFontMetrics(button->font()).horizontalAdvance(name) + 12;
    ASSERT_LT(button->width(), needed) << "the name is too long for the button as the sheet opens";
    EXPECT_TRUE(button->text().endsWith(QStringLiteral("..."))) << button->text().toStdString();
    const QSize opened = sheet.size();

    sheet.resize(opened.width() + needed - button->width() + 20, opened.height());
    QApplication::processEvents();
    ASSERT_GE(button->width(), needed) << "the widened sheet has room for the whole name";
    EXPECT_EQ(button->text().toStdString(), name.toStdString());

    sheet.resize(opened);
    QApplication::processEvents();
    EXPECT_TRUE(button->text().endsWith(QStringLiteral("..."))) << button->text().toStdString();
    EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()), button->width() - 12);
    sheet.reject();
}

INSTANTIATE_TEST_SUITE_P(Screens, TemplateCaption, ::testing::ValuesIn(kEveryScreen), ScreenSettingName);
