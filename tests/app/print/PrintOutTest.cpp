#include "PrintFixture.h"
#include "DecimalCommaLocale.h"
#include "OneLanguage.h"

#include "CAutomixMan.h"
#include "CCompMan.h"
#include "CDelayMan.h"
#include "CDev0853.h"
#include "CEchoMan.h"
#include "CLevelCombo.h"
#include "CDocPrintJob.h"
#include "CMainMenu.h"
#include "CPrintSheet.h"
#include "CPageWriter.h"
#include "CPrtPage.h"
#include "CRecordingSurface.h"
#include "CShiftJisText.h"
#include "CommandIds.h"
#include "Layout0853.h"
#include "QtPrinters.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>

QString PrintFixture::PrintToPdf(const std::function<void(CPrintSheet*)>& area)
{
    const QString path = TempPath(QStringLiteral("printout-%1.pdf").arg(m_messages.size() + m_pdfCount++));
    m_lastPdf = path;
    DialogScript script({
        [&](QWidget* w) {
            auto* sheet = qobject_cast<CPrintSheet*>(w);
            ASSERT_NE(sheet, nullptr);
            if (area)
                area(sheet);
            sheet->OkButton()->click();
        },
        [&](QWidget* w) {
            auto* files = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(files, nullptr);
            files->selectFile(path);
            QMetaObject::invokeMethod(files, "accept");
        },
    });
    m_frame->OnCommand(ID_FILE_PRINT_PDF);
    EXPECT_TRUE(script.Done());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!text.waitForFinished(60000))
        return {};
    return QString::fromUtf8(text.readAllStandardOutput());
}

QStringList PrintFixture::Lines(const QString& text)
{
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // pdftotext gives ligatures ("ﬀ") as one character.
        line = line.normalized(QString::NormalizationForm_KC).simplified();
        if (!line.isEmpty())
            lines.push_back(line);
    }
    return lines;
}

namespace {

using L = Layout0853;

class PrintOutTest : public PrintFixture
{
protected:
    CDev0853* CreateUnit()
    {
        m_doc->CreateUnit(1, TRUE); // the default unit, without the configuration sheet
        return dynamic_cast<CDev0853*>(m_doc->GetUnit());
    }
    void SetSystem(int record, DWORD value) { m_doc->GetUnit()->GetDataMan().SystemRecord(record).value = value; }
    static void SelectMemories(CPrintSheet* sheet, std::initializer_list<int> memories)
    {
        sheet->Page()->SelectedButton()->click();
        for (int m : memories)
            sheet->Page()->MemoryBox(m - 1)->click();
    }
    static int IndexOf(const QStringList& lines, const QString& line) { return static_cast<int>(lines.indexOf(line)); }
    static int CountOf(const QStringList& lines, const QString& line) { return static_cast<int>(lines.count(line)); }
};

TEST_F(PrintOutTest, DefaultUnitPrintsSummaryUnitAndEveryMemoryOnNumberedPages)
{
    ASSERT_NE(CreateUnit(), nullptr);
    const QString text = PrintToPdf();
    const QStringList lines = Lines(text);
    const char* expected[] = {
        "File name : Untitled",
        "PC Software Version 3.00",
        "Firmware Viersion(DSP) -----",
        "Firmware Viersion(CPU) -----",
        "Power ON Memory No. Last Memory",
        "User Level Disabled",
        "Lock/Unlock Unlock",
        "Unit ID Name Type",
        "ID = 1 Q-530",
        "Input 12 In 12 Analog",
        "Memory 16 Memory 16 0.0",
        "Slot 3 Blank Slot 9 Blank",
        "Memory No. Memory 16",
        "Input 1 0 dB 0 dB 0 dB 0 dB 0 dB 0 dB 0 dB 0 dB 0 dB",
        "Output 8 Off ---- Off Off Off",
        "2 PEQ 630 0.0 4.318 PEQ On 2 PEQ 630 0.0 4.318 PEQ On",
    };
    for (const char* line : expected)
        EXPECT_GE(IndexOf(lines, QString::fromUtf8(line)), 0) << line;
    EXPECT_LT(lines.indexOf(QStringLiteral("File name : Untitled")), 1) << "the summary opens the print-out";
    EXPECT_LT(IndexOf(lines, QStringLiteral("File name : Untitled")), IndexOf(lines, QStringLiteral("- 1-")));
    EXPECT_LT(IndexOf(lines, QStringLiteral("- 1-")), IndexOf(lines, QStringLiteral("Unit ID Name Type")))
        << "the unit begins on the second page";
    for (int m = 1; m <= 16; ++m)
        EXPECT_EQ(CountOf(lines, QStringLiteral("Memory No. Memory %1").arg(m)), 1) << m;
    EXPECT_EQ(CountOf(lines, QStringLiteral("Write Protect to Box")), 32);
    // Every page carries its number, and the job counted them all.
    const int pages = PageCount(text);
    EXPECT_GT(pages, 17);
    EXPECT_EQ(pages, m_doc->GetPrintJob().GetSummaryPageCount() + m_doc->GetPrintJob().GetUnitPageCount());
    for (int p = 1; p <= pages; ++p)
        EXPECT_EQ(CountOf(lines, QStringLiteral("- %1-").arg(p)), 1) << p;
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(PrintOutTest, SummaryReadsPowerOnMemoryAndSecurityFromTheUnitsRecords)
{
    ASSERT_NE(CreateUnit(), nullptr);
    SetSystem(L::kSysPowerOnMemory, 0);
    // Crossover High, stereo link Low, naming Off, NOM attenuation Mid.
    SetSystem(L::kSysProtection, (3u << 2) | (1u << 4) | (0u << 6) | (2u << 8));
    SetSystem(L::kSysStoreLevels, 3u << 2); // memory 2 High
    SetSystem(L::kSysAdminPassword + 2, 0x1234);
    SetSystem(L::kSysPanelLock, (1u << 8) | (1u << 16) | (1u << 24));
    const QStringList lines = Lines(PrintToPdf([](CPrintSheet* sheet) { SelectMemories(sheet, {1}); }));
    const char* rows[] = {
        "Power ON Memory No. Memory 1",
        "User Level Enabled",
        "Security settings",
        "Crossover combination settings High",
        "Stereo link settings / Fader group settings Low",
        "NOM Attenuation settings Mid",
        "Naming Off",
        "Storing Memory 1 Off",
        "Storing Memory 2 High",
        "Storing Memory 3 Off",
        "Protect Setting",
        "Lock/Unlock Lock",
        "Utility key On",
        "Preset key Off",
        "Input volume control/Input channel ON key Off",
        "Input channel select key/Output channel select key/Mic bus select key Off",
        "Effect key On",
    };
    int previous = -1;
    for (const char* row : rows) {
        const int at = IndexOf(lines, QString::fromUtf8(row));
        EXPECT_GT(at, previous) << row << " in its place";
        previous = std::max(previous, at);
    }
    EXPECT_EQ(CountOf(lines, QStringLiteral("Memory No. Memory 1")), 1);
    EXPECT_EQ(CountOf(lines, QStringLiteral("Memory No. Memory 2")), 0);
}

// The summary's rows and the empty lines between its groups, line by line.
TEST_F(PrintOutTest, SummaryLeavesItsEmptyLinesBetweenTheGroups)
{
    ASSERT_NE(CreateUnit(), nullptr);
    CRecordingSurface surface;
    const PrintRect margins{100, -150, 100, -150};
    CPrintInfo info;
    CPageWriter writer(nullptr, &surface, &info, &margins, FALSE);
    EXPECT_TRUE(m_doc->PrintSummary(&writer));
    auto lineOf = [&](const char* label) {
        for (const CRecordingSurface::Cell& cell : surface.cells)
            if (cell.text == label)
                return (surface.cells.front().rect.top - cell.rect.top) / CPageWriter::kLineHeight; // y grows upwards
        return -1;
    };
    // File name, an empty line, three version rows, an empty line, the power-on memory, an
    // empty line, the user level and two more new lines, then the security heading.
    EXPECT_EQ(lineOf("PC Software Version"), 2);
    EXPECT_EQ(lineOf("Power ON Memory No."), 6);
    EXPECT_EQ(lineOf("User Level"), 8);
    EXPECT_EQ(lineOf("Security settings"), 11);
    EXPECT_EQ(lineOf("Crossover combination settings"), 12);
    EXPECT_EQ(lineOf("Protect Setting"), 33);
}

TEST_F(PrintOutTest, FourWayCrossoverPrintsItsBoxesAndTables)
{
    CDev0853* unit = CreateUnit();
    ASSERT_NE(unit, nullptr);
    const int sizes[8] = {4, 4, 4, 4, -1, -1, -1, -1};
    const int none[8] = {};
    unit->ApplyXoverCombination(sizes, none, none, none, none, nullptr);
    unit->StoreMemory(1, 0);
    const QString text = PrintToPdf([](CPrintSheet* sheet) { SelectMemories(sheet, {1}); });
    const QStringList lines = Lines(text);
    // The head's Xover cell spans the group; the members leave the place empty.
    EXPECT_GE(IndexOf(lines, QStringLiteral("Output 1 Off Off Off Off")), 0) << text.toStdString();
    EXPECT_GE(IndexOf(lines, QStringLiteral("Output 5 Off ---- Off Off Off")), 0);
    EXPECT_GE(IndexOf(lines, QStringLiteral("Output 1 Output 2")), 0);
    EXPECT_GE(IndexOf(lines, QStringLiteral("X-over X-over")), 0) << "the crossover tables of the group's outputs";
    EXPECT_TRUE(m_messages.empty());
}

// The print-out is the unit's settings: without a unit the commands are greyed, and run anyway
// (a menu older than its state) they open nothing.
TEST_F(PrintOutTest, WithoutAUnitNothingPrints)
{
    for (int id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_PDF}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(m_frame->Menu().Action(id)->isEnabled());
        bool opened = false;
        DialogScript script({[&](QWidget* w) {
            opened = true;
            qobject_cast<QDialog*>(w)->reject();
        }});
        m_frame->OnCommand(id);
        EXPECT_FALSE(opened);
    }
    EXPECT_TRUE(m_messages.empty());
}

// Whatever the margins, a section that runs past its page goes on on the next one: the last
// rows of the memory's tables are all there.
TEST_F(PrintOutTest, NoLineIsCutWhateverTheMargins)
{
    ASSERT_NE(CreateUnit(), nullptr);
    const QString lastRow = QStringLiteral("6 Through ----- ----- ----- Off 6 Through ----- ----- ----- Off");
    struct Case
    {
        int top;
        int bottom;
    };
    for (const Case c : {Case{12, 12}, Case{30, 31}, Case{45, 12}, Case{12, 77}}) {
        m_app->SetMargin(1, c.top);
        m_app->SetMargin(3, c.bottom);
        const QString text = PrintToPdf([](CPrintSheet* sheet) { SelectMemories(sheet, {2}); });
        const QStringList lines = Lines(text);
        EXPECT_EQ(CountOf(lines, lastRow), 4) << c.top << "/" << c.bottom;
        EXPECT_EQ(CountOf(lines, QStringLiteral("Output 7 Output 8")), 1) << c.top << "/" << c.bottom;
        EXPECT_EQ(PageCount(text), m_doc->GetPrintJob().GetSummaryPageCount() + m_doc->GetPrintJob().GetUnitPageCount());
        EXPECT_GE(IndexOf(lines, QStringLiteral("- %1-").arg(PageCount(text))), 0);
    }
}

// The unit's pages are planned from line budgets: the first pages 52 lines, a memory
// 3 x (outputs + 4 x inputs) + 67 lines and its equalisers two by two, each section rounded up
// to whole pages. A plan longer than the print-out leaves its last pages blank.
TEST_F(PrintOutTest, UnitPagesAreCountedFromTheLineBudgets)
{
    ASSERT_NE(CreateUnit(), nullptr);
    // 297 mm less 30 mm above and below: 237 mm, 65 lines of 3.6 mm.
    m_app->SetMargin(1, 30);
    m_app->SetMargin(3, 30);
    // Memory 1: 235 lines, and with "Do not print the default values" each equaliser table 5
    // lines and the bands that differ from their defaults (one of an input's, none of an
    // output's): 235 + 6 x 6 + 4 x 5 = 291 lines, five pages of 65. With the first page, six;
    // the print-out itself fills five.
    const QString text = PrintToPdf([](CPrintSheet* sheet) {
        SelectMemories(sheet, {1});
        sheet->Page()->SkipDefaultsBox()->click();
    });
    const CDocPrintJob& job = m_doc->GetPrintJob();
    EXPECT_EQ(job.GetUnitPageCount(), 6);
    const int pages = PageCount(text);
    ASSERT_EQ(pages, job.GetSummaryPageCount() + 6);
    const QStringList last = Lines(text.split(QLatin1Char('\f')).at(pages - 1));
    EXPECT_EQ(last, QStringList{QStringLiteral("- %1-").arg(pages)}) << "the last page is blank but for its number";
    EXPECT_EQ(CountOf(Lines(text), QStringLiteral("Memory No. Memory 1")), 1);
}

TEST_F(PrintOutTest, MarginsWithoutRoomForALinePrintOnlyPageNumbers)
{
    ASSERT_NE(CreateUnit(), nullptr);
    m_app->SetMargin(1, 150);
    m_app->SetMargin(3, 146);
    const QString text = PrintToPdf();
    EXPECT_EQ(PageCount(text), 1);
    EXPECT_LT(IndexOf(Lines(text), QStringLiteral("User Level Disabled")), 0);
}

// The page settings take any margin typed; margins far beyond the paper's edges print what
// falls on the paper, and nothing runs over.
TEST_F(PrintOutTest, MarginsBeyondThePapersEdgesPrintWhatFallsOnThePaper)
{
    ASSERT_NE(CreateUnit(), nullptr);
    for (int side : {0, 1, 3})
        m_app->SetMargin(side, -9999);
    const QString text = PrintToPdf();
    EXPECT_EQ(PageCount(text), m_doc->GetPrintJob().GetSummaryPageCount() + m_doc->GetPrintJob().GetUnitPageCount());
    EXPECT_EQ(m_doc->GetPrintJob().GetSummaryPageCount(), 1) << "a page twenty metres high holds the summary";
    EXPECT_TRUE(m_messages.empty());
}

// Numbers edited by hand in the settings reach the print-out within their dialogs' ranges.
TEST_F(PrintOutTest, HandEditedSettingsPrintWithinTheirDialogsRanges)
{
    ASSERT_NE(CreateUnit(), nullptr);
    CProfile& profile = m_app->Profile();
    const QString settings = QStringLiteral("Settings");
    profile.WriteProfileInt(settings, QStringLiteral("Left Margin"), 300000000);
    profile.WriteProfileInt(settings, QStringLiteral("Top Margin"), 300000000);
    profile.WriteProfileInt(settings, QStringLiteral("Delay-Unit"), 2147483647);
    EXPECT_EQ(PageCount(PrintToPdf()), 1) << "margins of ten metres leave room for the page number only";
    profile.WriteProfileInt(settings, QStringLiteral("Left Margin"), 12);
    profile.WriteProfileInt(settings, QStringLiteral("Top Margin"), 12);
    const QString text = PrintToPdf([](CPrintSheet* sheet) { SelectMemories(sheet, {1}); });
    EXPECT_TRUE(text.contains(QStringLiteral("Delay (feet)"))) << "the last distance unit";
    EXPECT_TRUE(m_messages.empty());
}

// A desktop whose numbers take a decimal comma: the print-out's numbers keep their point.
TEST_F(PrintOutTest, NumbersPrintWithAPointOnADecimalCommaDesktop)
{
    const DecimalCommaLocale comma;
    ASSERT_TRUE(comma.Active()) << "no decimal-comma locale could be made (Debian package \"locales\")";
    CDev0853* unit = CreateUnit();
    ASSERT_NE(unit, nullptr);
    auto* delay = dynamic_cast<CDelayMan*>(unit->GetDelayManList(0).front());
    ASSERT_NE(delay, nullptr);
    delay->SetDelay(0, 120);
    unit->StoreMemory(1, 0);
    const QString text = PrintToPdf([](CPrintSheet* sheet) { SelectMemories(sheet, {1}); });
    const QStringList lines = Lines(text);
    for (const char* line : {"Memory 16 Memory 16 0.0", "3 PEQ 1.25k 0.0 4.318 PEQ On 3 PEQ 1.25k 0.0 4.318 PEQ On"})
        EXPECT_GE(IndexOf(lines, QString::fromUtf8(line)), 0) << line;
    EXPECT_TRUE(text.contains(QStringLiteral("2.500"))) << "the delay of output 1 in ms";
    const QRegularExpression decimalComma(QStringLiteral("\\d,\\d"));
    EXPECT_FALSE(text.contains(decimalComma)) << text.toStdString();
}

// Names are kept as the unit holds them (Shift-JIS bytes); the print-out shows them as the user
// typed them, on the first pages and in the memory's title.
TEST_F(PrintOutTest, JapaneseNamesPrintAsTyped)
{
    CDev0853* unit = CreateUnit();
    ASSERT_NE(unit, nullptr);
    auto name = [](const char* text) { return CShiftJisText::FromUnicode(QString::fromUtf8(text), CDeviceMan::kNameLength); };
    unit->SetNameString(L::kSysUnitName, name("ミキサー室"));
    unit->SetNameString(L::SysInputName(0), name("司会マイク"));
    unit->SetNameString(L::SysOutputName(1), name("客席スピーカー"));
    unit->SetNameString(L::SysMemoryName(0), name("朝の部"));
    const QStringList lines = Lines(PrintToPdf([](CPrintSheet* sheet) { SelectMemories(sheet, {1}); }));
    for (const char* row : {"ID = 1 ミキサー室 Q-530", "Input 1 司会マイク Analog", "Output 2 客席スピーカー Analog",
                            "Memory 1 朝の部 0.0", "Device Name ミキサー室", "Memory No. 朝の部"})
        EXPECT_GE(IndexOf(lines, QString::fromUtf8(row)), 0) << row;
}

TEST_F(PrintOutTest, CancelledPrintAreaPrintsNothing)
{
    ASSERT_NE(CreateUnit(), nullptr);
    DialogScript script({[](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); }});
    m_frame->OnCommand(ID_FILE_PRINT_PDF);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(m_messages.empty());
}

} // namespace

#include "CPainterSurface.h"

#include <QImage>
#include <QLocale>
#include <QPainter>

#include <vector>

namespace {

// The memory's flow drawing shades the blocks that are write-protected in that memory.
TEST_F(PrintOutTest, PrintToPdfStartsWhereTheLastPdfWentElseBesideTheDocument)
{
    ASSERT_NE(CreateUnit(), nullptr);
    const QString documents = TempPath(QStringLiteral("documents"));
    const QString pdfs = TempPath(QStringLiteral("pdfs"));
    const QString templates = TempPath(QStringLiteral("templates"));
    for (const QString& folder : {documents, pdfs, templates})
        ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(m_doc->OnSaveDocument(documents + QStringLiteral("/show.q5t")), CMiraDoc::FileResult::Ok);
    // Print to PDF into target; returns the folder its file dialog opened in.
    auto printInto = [this, &templates](const QString& target) {
        // Another file dialog of the run, as a template save opens, was last in the template folder.
        QFileDialog(m_frame).setDirectory(templates);
        QString opened;
        DialogScript script({
            [](QWidget* w) { qobject_cast<CPrintSheet*>(w)->OkButton()->click(); },
            [&](QWidget* w) {
                auto* files = qobject_cast<QFileDialog*>(w);
                ASSERT_NE(files, nullptr);
                opened = files->directory().absolutePath();
                files->selectFile(target);
                QMetaObject::invokeMethod(files, "accept");
            },
        });
        m_frame->OnCommand(ID_FILE_PRINT_PDF);
        EXPECT_TRUE(script.Done());
        return opened;
    };
    EXPECT_EQ(printInto(pdfs + QStringLiteral("/first.pdf")), QDir(documents).absolutePath()) << "beside the document";
    EXPECT_TRUE(QFileInfo::exists(pdfs + QStringLiteral("/first.pdf")));
    EXPECT_EQ(printInto(pdfs + QStringLiteral("/second.pdf")), QDir(pdfs).absolutePath()) << "where the last PDF went";
}

TEST_F(PrintOutTest, ProtectedMatrixIsDrawnSilver)
{
    CDev0853* unit = CreateUnit();
    ASSERT_NE(unit, nullptr);
    auto silverOnFirstMemoryPage = [&] {
        QImage page(2100, 2970, QImage::Format_RGB32); // 1 pixel = 0.1 mm
        page.setDotsPerMeterX(10000);
        page.setDotsPerMeterY(10000);
        page.fill(Qt::white);
        QPainter painter(&page);
        CPainterSurface surface(&painter);
        CDocPrintJob& job = m_doc->GetPrintJob();
        PrintArea area;
        area.selectedMemoriesOnly = TRUE;
        area.memoryTicks[0] = TRUE;
        job.SetArea(area);
        EXPECT_GT(job.GetPageCount(m_doc, &surface, nullptr), 2);
        CPrintInfo info;
        info.m_rectDraw = PrintRect{0, 0, 2100, -2970};
        // The memory section is the unit's last section; its first page follows the header.
        info.m_nCurPage = static_cast<unsigned>(job.GetSummaryPageCount() + 2);
        job.PrintPage(m_doc, &surface, &info);
        painter.end();
        int silver = 0;
        for (int y = 0; y < page.height(); y += 3) {
            for (int x = 0; x < page.width(); x += 3)
                silver += page.pixel(x, y) == qRgb(0xC0, 0xC0, 0xC0) ? 1 : 0;
        }
        return silver;
    };
    EXPECT_LT(silverOnFirstMemoryPage(), 500) << "only the odd smoothed pixel of the text";
    unit->SetElementProtectLevel(0, ET_MATRIX, 1);
    unit->StoreMemory(1, 0);
    EXPECT_GT(silverOnFirstMemoryPage(), 5000) << "the matrix box, 9.6 mm wide and 86 mm high";
}

// The first memory page of a print-out of Memory 1, rendered at 254 dots per inch, so that a
// pixel is 0.1 mm, the unit of the print-out; (x0, y0) is the flow drawing's top left corner.
struct FlowDrawingPage
{
    QString text; // of the whole print-out
    QImage image;
    int x0 = -1;
    int y0 = -1;
    int Grey(int x, int y) const { return qGray(image.pixel(x, y)); }
    // The darkest of three pixels across a line, so that a line smoothed over two rows counts.
    int Darkest(int x, int y) const { return std::min({Grey(x, y - 1), Grey(x, y), Grey(x, y + 1)}); }
};

constexpr int kRowPitch = 72;     // 7.2 mm per channel row
constexpr int kInputLeft = 39;    // the Trim column
constexpr int kInputColumn = 160; // from one input column to the next
constexpr int kBoxWidth = 128;    // of an input box
constexpr int kBoxHeight = 36;
constexpr int kMatrixLeft = 839, kMatrixRight = 935;
constexpr int kOutputLeft = 967;

class FlowDrawingTest : public PrintOutTest
{
protected:
    void TearDown() override
    {
        PrintOutTest::TearDown();
        QLocale::setDefault(m_savedLocale);
    }

    // The program started again in the language given.
    void RestartIn(bool japanese)
    {
        ExitApp();
        QLocale::setDefault(japanese ? QLocale(QLocale::Japanese, QLocale::Japan)
                                     : QLocale(QLocale::English, QLocale::UnitedStates));
        StartApp();
    }

    FlowDrawingPage PrintFlowDrawing()
    {
        FlowDrawingPage drawn;
        drawn.text = PrintToPdf([](CPrintSheet* sheet) { SelectMemories(sheet, {1}); });
        const QStringList pages = drawn.text.split(QLatin1Char('\f'));
        const QRegularExpression memoryTitle(QStringLiteral("^\\s*(Memory No\\.|メモリー番号)"),
                                             QRegularExpression::MultilineOption);
        const int page = static_cast<int>(std::find_if(pages.begin(), pages.end(), [&](const QString& text) {
                                              return text.contains(memoryTitle);
                                          }) - pages.begin()) + 1;
        EXPECT_LE(page, pages.size()) << "no memory page";
        const QString prefix = TempPath(QStringLiteral("flow%1").arg(m_pdfCount));
        QProcess render;
        render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-gray"), QStringLiteral("-r"),
                                                  QStringLiteral("254"), QStringLiteral("-f"), QString::number(page),
                                                  QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                                                  m_lastPdf, prefix});
        EXPECT_TRUE(render.waitForFinished(60000));
        drawn.image = QImage(prefix + QStringLiteral(".png"));
        if (drawn.image.isNull())
            return drawn;
        // The drawing starts at the left margin, give or take a pixel of rounding; the matrix
        // box's left edge, 7.2 mm high per input, fixes where it lies.
        const int margin = 10 * m_app->GetMargin(0);
        for (int x = margin + kMatrixLeft - 3; drawn.x0 < 0 && x <= margin + kMatrixLeft + 3; ++x) {
            for (int y = 0, run = 0; y < drawn.image.height() && drawn.y0 < 0; ++y) {
                run = drawn.Grey(x, y) < 128 ? run + 1 : 0;
                if (run == 800) {
                    drawn.x0 = x - kMatrixLeft;
                    drawn.y0 = y - run + 1;
                }
            }
        }
        EXPECT_GE(drawn.y0, 0) << "no matrix box on page " << page;
        return drawn;
    }

    QLocale m_savedLocale;
};

// The boxes of the printed flow drawing are filled, as on paper: the row lines stop at their
// edges, white inside an unprotected box and silver inside a write-protected one.
TEST_F(FlowDrawingTest, BoxesAreFilledOverTheRowLines)
{
    CDev0853* unit = CreateUnit();
    ASSERT_NE(unit, nullptr);
    unit->SetElementProtectLevel(1, ET_TRIM, 1);
    unit->StoreMemory(1, 0);
    const FlowDrawingPage drawn = PrintFlowDrawing();
    ASSERT_GE(drawn.y0, 0);
    const int x0 = drawn.x0;
    const int firstRow = drawn.y0 + 18;
    ASSERT_LT(drawn.Darkest(x0 + 25, firstRow), 128) << "the row line of input 1 before its first box";

    struct Box
    {
        const char* name;
        int x; // from the drawing's left edge, 0.6 mm inside the box
        int row;
        int low, high; // the grey inside
    };
    for (const Box& box : {Box{"Trim of input 1", kInputLeft + 6, 0, 250, 255},
                           Box{"Fader of input 1", kInputLeft + 4 * kInputColumn + 6, 0, 250, 255},
                           Box{"protected Trim of input 2", kInputLeft + 6, 1, 0xB8, 0xC8},
                           Box{"first box of output 1", kOutputLeft + 6, 0, 250, 255}}) {
        const int shade = drawn.Darkest(x0 + box.x, firstRow + kRowPitch * box.row);
        EXPECT_GE(shade, box.low) << box.name;
        EXPECT_LE(shade, box.high) << box.name;
    }
}

// The drawing names the blocks as the diagram on the screen does, in both languages, and every
// name fits inside its box.
TEST_F(FlowDrawingTest, BlockNamesStayInsideTheirBoxesInBothLanguages)
{
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese ? "Japanese" : "English");
        RestartIn(japanese);
        CDev0853* unit = CreateUnit();
        ASSERT_NE(unit, nullptr);
        // Input 2 a leveler, the longest name of its column.
        CDataMan& store = unit->GetDataMan();
        const int mode = L::InComp(1) + 2;
        store.SetParam(mode, store.MemoryRecord(0, mode).value | 0x100u, PRF_SEND, FALSE);
        ASSERT_EQ(unit->GetCompLevelerType(1), 1);
        unit->StoreMemory(1, 0);
        const FlowDrawingPage drawn = PrintFlowDrawing();
        ASSERT_GE(drawn.y0, 0);
        // pdftotext gives ligatures ("ﬀ") as one character.
        const QString text = drawn.text.normalized(QString::NormalizationForm_KC);
        for (const char* name : {"Leveler", "Automix", "Matrix", "Effect"})
            EXPECT_TRUE(text.contains(QLatin1String(name))) << name;
        for (const char* name : {"オートミックス", "マトリクス", "レベラー"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(name))) << name;

        // A name wider than its box is cut at the box's edges: just inside the left and right
        // edge of every input box and of the matrix there is nothing but paper.
        struct Box
        {
            int left, top, right, bottom; // from the drawing's corner
        };
        std::vector<Box> boxes;
        for (int row = 0; row < unit->GetInputCount(); ++row)
            for (int c = 0; c < 5; ++c)
                boxes.push_back({kInputLeft + kInputColumn * c, kRowPitch * row,
                                 kInputLeft + kInputColumn * c + kBoxWidth, kRowPitch * row + kBoxHeight});
        boxes.push_back({kMatrixLeft, 0, kMatrixRight, kRowPitch * unit->GetInputCount() - kBoxHeight});
        int inked = 0;
        QString where;
        for (const Box& box : boxes) {
            for (int y = box.top + 3; y <= box.bottom - 3; ++y) {
                for (int x : {box.left + 2, box.left + 3, box.left + 4, box.right - 4, box.right - 3, box.right - 2}) {
                    if (drawn.Grey(drawn.x0 + x, drawn.y0 + y) < 160 && inked++ == 0)
                        where = QStringLiteral("%1 mm right and %2 mm down from the drawing's corner")
                                    .arg(x / 10.0)
                                    .arg(y / 10.0);
                }
            }
        }
        EXPECT_EQ(inked, 0) << "a name cut at its box's edge, first at " << where.toStdString();
    }
}

class PagesInOneLanguageTest : public FlowDrawingTest
{
};

// On a Japanese desktop a memory's pages read as their block names, levels and tables do, in
// English throughout; the first page reads in Japanese, its labels too.
TEST_F(PagesInOneLanguageTest, InJapaneseEachPrintedPageReadsInOneLanguage)
{
    RestartIn(true);
    CDev0853* unit = CreateUnit();
    ASSERT_NE(unit, nullptr);
    // Names are the user's own: Latin ones here, so that only the program's words are read.
    unit->SetNameString(L::kSysUnitName, "Hall");
    for (int m = 0; m < L::kMemories; ++m)
        unit->SetNameString(L::SysMemoryName(m), "Show " + std::to_string(m + 1));
    const int codes[9] = {1, 0, 3, 0, 0, 0, 0, 0, 0}; // a Q-140 and a Q-238T, whose rows print
    unit->SetSlotModules(codes);
    const QStringList pages = PrintToPdf([](CPrintSheet* sheet) { SelectMemories(sheet, {1}); }).split(QLatin1Char('\f'));
    int memoryPages = 0;
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList lines = Lines(pages[p]);
        if (!lines.contains(QStringLiteral("Memory No. Show 1")) && memoryPages == 0)
            continue;
        ++memoryPages;
        for (const QString& line : lines) {
            EXPECT_NE(OneLanguage::ReadsIn(line), OneLanguage::Reads::Japanese)
                << "page " << p + 1 << " of a memory: " << line.toStdString();
        }
    }
    EXPECT_GE(memoryPages, 2) << "the memory's pages";
    const QStringList first = Lines(pages.value(1));
    for (const char* row : {"ID = 1 Hall Q-530", "入力 1 In 1 Analog", "出力 8 Out 8 Analog", "メモリー 16 Show 16 0.0",
                            "スロット 1 Q-140 スロット 7 Blank"})
        EXPECT_GE(IndexOf(first, QString::fromUtf8(row)), 0) << row;
}

// On a Japanese desktop the summary page reads in Japanese, the key locks too, with the level
// names the security settings show (Off, Low, Mid, High in every language, as the diagram's
// write-protect menu and the memory pages name them); only the fixed "Lock/Unlock" label is
// English.
TEST_F(PagesInOneLanguageTest, InJapaneseTheSummaryReadsInJapaneseWithTheSecurityDialogsLevelNames)
{
    RestartIn(true);
    ASSERT_NE(CreateUnit(), nullptr);
    // Crossover High, stereo link Low, naming Off, NOM attenuation Mid; the utility key locked.
    SetSystem(L::kSysProtection, (3u << 2) | (1u << 4) | (0u << 6) | (2u << 8));
    SetSystem(L::kSysPanelLock, 1u << 16);
    QStringList summary = Lines(PrintToPdf().split(QLatin1Char('\f')).value(0));
    // pdftotext reads the font's middle dot as the hyphenation point.
    summary.replaceInStrings(QString(QChar(0x2027)), QString(QChar(0x30FB)));
    const QString rows[] = {
        QStringLiteral("クロスオーバ・コンビネーション設定 %1").arg(CLevelCombo::LevelName(3)),
        QStringLiteral("ステレオリンク設定 / フェーダーグループ設定 %1").arg(CLevelCombo::LevelName(1)),
        QStringLiteral("NOM アッテネーション設定 %1").arg(CLevelCombo::LevelName(2)),
        QStringLiteral("名称設定 %1").arg(CLevelCombo::LevelName(0)),
        QStringLiteral("メモリー 16 へのストア %1").arg(CLevelCombo::LevelName(0)),
        QStringLiteral("ユーティリティキー オン"),
        QStringLiteral("プリセットキー オフ"),
        // The keys read as the protect dialog names them.
        QStringLiteral("画面切替キー オフ"),
    };
    for (const QString& row : rows)
        EXPECT_GE(IndexOf(summary, row), 0) << row.toStdString();
    EXPECT_EQ(CLevelCombo::LevelName(2), QStringLiteral("Mid"));
    for (const QString& line : summary) {
        if (!line.startsWith(QStringLiteral("Lock/Unlock ")))
            EXPECT_NE(OneLanguage::ReadsIn(line), OneLanguage::Reads::English) << line.toStdString();
    }
}

class ExternalControlPrintTest : public FlowDrawingTest
{
};

// The side a contact pin's channel function works on is printed in the user's language; the
// other texts of the pin are the unit's own in both.
TEST_F(ExternalControlPrintTest, PositionOfAChannelFunctionIsInTheUsersLanguage)
{
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese ? "Japanese" : "English");
        RestartIn(japanese);
        CDev0853* unit = CreateUnit();
        ASSERT_NE(unit, nullptr);
        const int codes[9] = {0, 0, 0, 0, 0, 0, 0, 0, 6};
        unit->SetSlotModules(codes);
        SetSystem(L::SysContactIn(0), 0x04110000); // Channel On/Off, Make, output side, channel 2
        const QStringList lines = Lines(PrintToPdf([](CPrintSheet* sheet) { SelectMemories(sheet, {1}); }));
        const QString pin = japanese ? QStringLiteral("ピン 1 ") : QStringLiteral("Pin 1 ");
        const QString row = pin + (japanese ? QStringLiteral("Channel On/Off ----- Make 出力 Channel 2")
                                            : QStringLiteral("Channel On/Off ----- Make Output Channel 2"));
        EXPECT_GE(IndexOf(lines, row), 0) << row.toStdString();
    }
}
} // namespace

class BlockTextsPrintTest : public FlowDrawingTest
{
};

// A closed echo output, a closed ducker and a leveler whose maximum gain reads -70 (words from
// the unit or a file) print the string table's "-Inf." in the user's language, as the faders and
// a compressor's gain do.
TEST_F(BlockTextsPrintTest, ClosedEchoDuckerAndLevelerReadMinusInfinityInTheUsersLanguage)
{
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese ? "Japanese" : "English");
        RestartIn(japanese);
        CDev0853* unit = CreateUnit();
        ASSERT_NE(unit, nullptr);
        auto* echo = dynamic_cast<CEchoMan*>(unit->GetEchoManList(0).front());
        auto* automix = dynamic_cast<CAutomixMan*>(unit->GetGateManList(0).front());
        ASSERT_TRUE(echo && automix);
        echo->SetOutputGain(-700);
        automix->SetDuckerDepth(0, -70);
        auto* comp = dynamic_cast<CCompMan*>(unit->GetInputCompManList().front());
        ASSERT_NE(comp, nullptr);
        comp->SetMode(0, CCompMan::kModeLeveler);
        DWORD& gain = unit->GetDataMan().MemoryRecord(-1, L::InComp(0) + 1).value;
        gain = (gain & 0xFFFF0000u) | static_cast<std::uint16_t>(-70);
        unit->StoreMemory(1, 0);
        const QStringList lines = Lines(PrintToPdf([](CPrintSheet* sheet) { SelectMemories(sheet, {1}); }));
        const QString inf = japanese ? QStringLiteral("-∞") : QStringLiteral("-Inf.");
        const auto echoRow = std::find_if(lines.begin(), lines.end(),
                                          [](const QString& line) { return line.contains(QLatin1String("Output Gain (dB)")); });
        ASSERT_NE(echoRow, lines.end());
        EXPECT_TRUE(echoRow->contains(QStringLiteral("Output Gain (dB) ") + inf)) << echoRow->toStdString();
        const int duckerHeader = IndexOf(lines, QStringLiteral("Attack (ms) Release (ms) On/Off Priority Level Depth (dB) "
                                                               "Attack (ms) Release (ms) On/Off"));
        ASSERT_GE(duckerHeader, 0);
        const QStringList input1 = lines[duckerHeader + 1].split(QLatin1Char(' '));
        ASSERT_GE(input1.size(), 7);
        EXPECT_EQ(input1[6], inf) << "the ducker depth of input 1: " << lines[duckerHeader + 1].toStdString();
        const int levelerHeader = IndexOf(lines, QStringLiteral("Target Level (dB) Make Gain (dB) Attack (ms) Release (ms) On/Off"));
        ASSERT_GE(levelerHeader, 0);
        const QStringList leveler = lines[levelerHeader + 1].split(QLatin1Char(' '));
        ASSERT_GE(leveler.size(), 4);
        EXPECT_EQ(leveler[3], inf) << "the maximum gain of input 1: " << lines[levelerHeader + 1].toStdString();
    }
}

