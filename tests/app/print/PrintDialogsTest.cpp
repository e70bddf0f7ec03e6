/*
 * Drives the print-area sheet, the page-settings dialog, the preview and the print dialog through
 * the frame's print commands. DialogScript answers each modal dialog in the order it opens, and
 * each test reads the result back from the document's print job, from the app's stored margins or
 * from m_messages. A command opens the print-area sheet first, then the file, preview or print
 * dialog. Memory boxes are numbered from zero, so MemoryBox(4) sets memoryTicks[4].
 */
#include "PrintFixture.h"

#include "CDocPrintJob.h"
#include "CMiraPtrView.h"
#include "CPageSettingsDlg.h"
#include "CPrintSheet.h"
#include "CPrtPage.h"
#include "CommandIds.h"
#include "DecimalCommaLocale.h"
#include "QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QAbstractPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWheelEvent>

#include <functional>

namespace {

class PrintDialogsTest : public PrintFixture
{
};

TEST_F(PrintDialogsTest, PrintAreaAllowsOkOnlyWithAMemoryWhenSelected)
{
    // A sheet built directly, outside any command, so its state can be read before and after each
    // click.
    CPrintSheet sheet;
    CPrtPage* page = sheet.Page();
    EXPECT_TRUE(page->AllButton()->isChecked());
    EXPECT_FALSE(page->MemoryBox(0)->isEnabled());
    EXPECT_TRUE(sheet.OkButton()->isEnabled());

    // Choosing Selected enables every memory box, and OK then waits for at least one tick.
    page->SelectedButton()->click();
    EXPECT_TRUE(page->MemoryBox(15)->isEnabled());
    EXPECT_FALSE(sheet.OkButton()->isEnabled()) << "Selected with no memory ticked";
    page->MemoryBox(4)->click();
    EXPECT_TRUE(sheet.OkButton()->isEnabled());
    page->SkipDefaultsBox()->click();
    const PrintArea area = sheet.GetArea();
    EXPECT_TRUE(area.selectedMemoriesOnly);
    EXPECT_TRUE(area.memoryTicks[4]);
    EXPECT_FALSE(area.memoryTicks[0]);
    EXPECT_TRUE(area.skipDefaults);

    // Unticking the only ticked memory disables OK again; switching back to All enables OK
    // whatever is ticked and greys the boxes.
    page->MemoryBox(4)->click();
    EXPECT_FALSE(sheet.OkButton()->isEnabled());
    page->AllButton()->click();
    EXPECT_TRUE(sheet.OkButton()->isEnabled());
    EXPECT_FALSE(page->MemoryBox(4)->isEnabled());
}

TEST_F(PrintDialogsTest, PrintAreaOpensWithItsDefaultsEveryTime)
{
    m_doc->CreateUnit(1, TRUE); // the default unit, without the configuration sheet
    std::vector<bool> fresh;
    // Records whether the sheet opened at its defaults, then changes all three choices so a second
    // opening would show them if they carried over.
    auto choose = [&](QWidget* w) {
        auto* sheet = qobject_cast<CPrintSheet*>(w);
        ASSERT_NE(sheet, nullptr);
        fresh.push_back(sheet->Page()->AllButton()->isChecked() && !sheet->Page()->MemoryBox(2)->isChecked()
                        && !sheet->Page()->SkipDefaultsBox()->isChecked());
        sheet->Page()->SelectedButton()->click();
        sheet->Page()->MemoryBox(2)->click();
        sheet->Page()->SkipDefaultsBox()->click();
        sheet->OkButton()->click();
    };
    auto cancel = [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); };
    // The file dialog is cancelled each time; the second pass shows the sheet opens fresh rather
    // than with the first pass's choices.
    for (int i = 0; i < 2; ++i) {
        DialogScript script({choose, cancel}); // the area, then the file dialog
        m_frame->OnCommand(ID_FILE_PRINT_PDF);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(fresh, (std::vector<bool>{true, true}));
    // The choices reach the print job when the sheet's OK is pressed, even though no file was
    // written.
    const PrintArea area = m_doc->GetPrintJob().GetArea();
    EXPECT_TRUE(area.selectedMemoriesOnly);
    EXPECT_TRUE(area.memoryTicks[2]);
    EXPECT_TRUE(area.skipDefaults);
}

TEST_F(PrintDialogsTest, PageSettingsStoresWholeMillimetresOfAnyTypedMargin)
{
    struct Case
    {
        double left, top, bottom;
        int storedLeft, storedTop, storedBottom;
    };
    // No limit on what is typed: margins larger than the paper, or below 0, are stored as typed.
    const Case cases[] = {
        {20.75, 13.2, 0.99, 20, 13, 0},
        {10, 150, 150, 10, 150, 150},
        {250, 12, 12, 250, 12, 12},
        {-3.5, 12.75, 12, -3, 12, 12},
    };
    for (const Case& c : cases) {
        m_messages.clear();
        bool stillOpen = true;
        DialogScript script({[&](QWidget* w) {
            auto* dialog = qobject_cast<CPageSettingsDlg*>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->LeftEdit()->decimals(), 2);
            dialog->LeftEdit()->setValue(c.left);
            dialog->TopEdit()->setValue(c.top);
            dialog->BottomEdit()->setValue(c.bottom);
            // Accept is called by name, so the dialog's own accept runs; if it refuses and stays
            // visible, it is rejected so the command can return.
            QMetaObject::invokeMethod(dialog, "accept");
            stillOpen = dialog->isVisible();
            if (stillOpen)
                dialog->reject();
        }});
        m_frame->OnCommand(ID_PAGE_SETTINGS);
        ASSERT_TRUE(script.Done());
        EXPECT_FALSE(stillOpen) << c.left << "/" << c.top << "/" << c.bottom;
        // No message box may appear, including for margins wider than the paper.
        EXPECT_TRUE(m_messages.empty());
        // Margin indices are 0 left, 1 top, 2 right and 3 bottom.
        EXPECT_EQ(m_app->GetMargin(0), c.storedLeft);
        EXPECT_EQ(m_app->GetMargin(1), c.storedTop);
        EXPECT_EQ(m_app->GetMargin(3), c.storedBottom);
        EXPECT_EQ(m_app->GetMargin(2), 12) << "the right margin is fixed";
    }
}

TEST_F(PrintDialogsTest, PageSettingsArrowsStepWholeMillimetresAndStopAtZero)
{
    CPageSettingsDlg dialog(*m_app);
    // Each step moves by exactly 1 and never goes below 0: 12.75 steps down to 11.75, 0.5 down to
    // 0, and -4 up to 0 rather than -3.
    dialog.TopEdit()->setValue(0);
    dialog.TopEdit()->stepBy(-1);
    EXPECT_EQ(dialog.TopEdit()->value(), 0.0);
    dialog.TopEdit()->stepBy(1);
    EXPECT_EQ(dialog.TopEdit()->value(), 1.0);
    dialog.TopEdit()->setValue(12.75);
    dialog.TopEdit()->stepBy(-1);
    EXPECT_EQ(dialog.TopEdit()->value(), 11.75);
    dialog.TopEdit()->setValue(0.5);
    dialog.TopEdit()->stepBy(-1);
    EXPECT_EQ(dialog.TopEdit()->value(), 0.0) << "below 0 becomes 0";
    dialog.TopEdit()->setValue(-4);
    dialog.TopEdit()->stepBy(1);
    EXPECT_EQ(dialog.TopEdit()->value(), 0.0) << "a typed negative margin goes up to 0";
}

// However the edit is asked to step (arrow keys, page keys, the wheel with Ctrl held), each step
// changes the margin by one millimetre.
TEST_F(PrintDialogsTest, PageSettingsEveryStepIsOneMillimetre)
{
    CPageSettingsDlg dialog(*m_app);
    QDoubleSpinBox* edit = dialog.LeftEdit();
    struct Case
    {
        const char* what;
        std::function<void()> step;
        double expected;
    };
    // One notch is 120 units of angle delta; the event is sent straight to the edit, so focus does
    // not matter.
    auto wheel = [edit](int notches, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(edit, &event);
    };
    // Page keys and Ctrl with the wheel would step ten at a time in a plain Qt spin box; each case
    // here expects a single millimetre.
    const Case cases[] = {
        {"Up", [edit] { QTest::keyClick(edit, Qt::Key_Up); }, 13},
        {"Down", [edit] { QTest::keyClick(edit, Qt::Key_Down); }, 11},
        {"Page Up", [edit] { QTest::keyClick(edit, Qt::Key_PageUp); }, 13},
        {"Page Down", [edit] { QTest::keyClick(edit, Qt::Key_PageDown); }, 11},
        {"Ctrl and the wheel up", [&] { wheel(1, Qt::ControlModifier); }, 13},
        {"Ctrl and the wheel down", [&] { wheel(-1, Qt::ControlModifier); }, 11},
    };
    for (const Case& c : cases) {
        // Every case starts from 12, so each expected value is 12 plus or minus one.
        edit->setValue(12);
        c.step();
        EXPECT_EQ(edit->value(), c.expected) << c.what;
    }
}

// A desktop whose numbers take a decimal comma: the margins still show and take a point.
TEST_F(PrintDialogsTest, PageSettingsMarginsReadWithAPointOnADecimalCommaDesktop)
{
    const DecimalCommaLocale comma;
    // Without the comma locale the test would prove nothing, so it stops instead of passing.
    ASSERT_TRUE(comma.Active()) << "no decimal-comma locale could be made (Debian package \"locales\")";
    CPageSettingsDlg dialog(*m_app);
    QDoubleSpinBox* edit = dialog.LeftEdit();
    // Two decimals with a point, whatever the locale.
    EXPECT_EQ(edit->text(), QStringLiteral("12.00"));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("20.5"));
    edit->interpretText();
    EXPECT_EQ(edit->value(), 20.5);
    // 20.5 is stored as whole millimetres, 20.
    dialog.accept();
    EXPECT_EQ(m_app->GetMargin(0), 20);
}

TEST_F(PrintDialogsTest, PreviewShowsThePagesOfTheChosenArea)
{
    m_doc->CreateUnit(1, TRUE); // the default unit, without the configuration sheet
    int pages = 0;
    QImage first;
    DialogScript script({
        [](QWidget* w) {
            auto* sheet = qobject_cast<CPrintSheet*>(w);
            ASSERT_NE(sheet, nullptr);
            // Only Memory 1 is printed.
            sheet->Page()->SelectedButton()->click();
            sheet->Page()->MemoryBox(0)->click();
            sheet->OkButton()->click();
        },
        [&](QWidget* w) {
            auto* preview = qobject_cast<CMiraPtrView*>(w);
            ASSERT_NE(preview, nullptr);
            QPrintPreviewWidget* widget = preview->PreviewWidget();
            ASSERT_NE(widget, nullptr);
            // Lays the pages out before they are counted and drawn.
            widget->updatePreview();
            pages = widget->pageCount();
            // Preview pages are numbered from 1.
            widget->setCurrentPage(1);
            first = widget->grab().toImage();
            preview->reject();
        },
    });
    m_frame->OnCommand(ID_FILE_PRINT_PREVIEW);
    ASSERT_TRUE(script.Done());
    // The preview holds exactly the pages the print job counted for the summary and the unit.
    EXPECT_EQ(pages, m_doc->GetPrintJob().GetSummaryPageCount() + m_doc->GetPrintJob().GetUnitPageCount());
    EXPECT_GT(pages, 2);
    // The first page is drawn: white paper with dark text on it.
    ASSERT_FALSE(first.isNull());
    int dark = 0;
    // Every second pixel in each direction is sampled; a grey below 64 counts as ink.
    for (int y = 0; y < first.height(); y += 2) {
        for (int x = 0; x < first.width(); x += 2)
            dark += qGray(first.pixel(x, y)) < 64 ? 1 : 0;
    }
    EXPECT_GT(dark, 20);
}

// The preview shows one page or two side by side as the user last left it, in this run and the
// next; its overview of every page leaves that choice as it was.
TEST_F(PrintDialogsTest, PreviewShowsOneOrTwoPagesAsTheUserLastLeftIt)
{
    // The preview from File > Print Preview: how it shows its pages as it opens, then the mode
    // the user leaves it in (null: as it was).
    auto preview = [this](const char* leaveIn) {
        m_doc->CreateUnit(1, TRUE);
        // Preset so that a preview that never opens fails the comparisons below.
        QPrintPreviewWidget::ViewMode opened = QPrintPreviewWidget::AllPagesView;
        DialogScript script({
            [](QWidget* w) { qobject_cast<CPrintSheet*>(w)->OkButton()->click(); },
            [&](QWidget* w) {
                auto* view = qobject_cast<CMiraPtrView*>(w);
                ASSERT_NE(view, nullptr);
                opened = view->PreviewWidget()->viewMode();
                if (leaveIn)
                    view->findChild<QAction*>(QLatin1String(leaveIn))->trigger();
                view->reject();
            },
        });
        m_frame->OnCommand(ID_FILE_PRINT_PREVIEW);
        EXPECT_TRUE(script.Done());
        return opened;
    };
    const auto single = QPrintPreviewWidget::SinglePageView;
    const auto facing = QPrintPreviewWidget::FacingPagesView;
    // The screen size is fixed so the first opening's mode does not depend on the desktop running
    // the test.
    ShowAtSize(QSize(1366, 768));
    // Each call returns the mode the preview opened in, which is the mode the previous call left
    // it in.
    EXPECT_EQ(preview("facingModeAction"), single) << "one page at first";
    EXPECT_EQ(preview("overviewModeAction"), facing);
    EXPECT_EQ(preview(nullptr), facing) << "the overview is no page count";

    // The next run, on a Japanese desktop with a larger screen.
    ExitApp();
    // The choice outlives the program: after a restart with a Japanese desktop and a larger
    // screen, the preview still opens facing.
    StartAppIn(true);
    ShowAtSize(QSize(1920, 1080));
    EXPECT_EQ(preview("singleModeAction"), facing);
    EXPECT_EQ(preview(nullptr), single);
}

} // namespace

namespace {

TEST_F(PrintDialogsTest, PrintDialogOffersThePagesOfThePrintOut)
{
    m_doc->CreateUnit(1, TRUE); // the default unit, without the configuration sheet
    int from = 0;
    int to = 0;
    DialogScript script({
        [](QWidget* w) {
            auto* sheet = qobject_cast<CPrintSheet*>(w);
            ASSERT_NE(sheet, nullptr);
            sheet->Page()->SelectedButton()->click();
            // Memory 8 only.
            sheet->Page()->MemoryBox(7)->click();
            sheet->OkButton()->click();
        },
        [&](QWidget* w) {
            auto* dialog = qobject_cast<QAbstractPrintDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            // The dialog offers pages 1 through the last page of the print-out.
            from = dialog->minPage();
            to = dialog->maxPage();
            dialog->reject();
        },
    });
    m_frame->OnCommand(ID_FILE_PRINT);
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, m_doc->GetPrintJob().GetSummaryPageCount() + m_doc->GetPrintJob().GetUnitPageCount());
    EXPECT_GT(to, 2);
}

TEST_F(PrintDialogsTest, PrintFromThePreviewDoesNotAskForTheAreaAgain)
{
    // Marks the print as coming from the preview, so PreparePrintArea succeeds without opening the
    // sheet.
    m_doc->SetPrintFromPreview(TRUE);
    EXPECT_TRUE(m_doc->PreparePrintArea());
    // The next print asks again.
    DialogScript script({[](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); }});
    // The mark lasts for one print only: this call opens the sheet, and cancelling it makes
    // PreparePrintArea fail.
    EXPECT_FALSE(m_doc->PreparePrintArea());
    EXPECT_TRUE(script.Done());
}

} // namespace
