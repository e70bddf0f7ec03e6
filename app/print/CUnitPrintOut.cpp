/*
 * Lays out a unit's print-out as a run of page sections: first the unit, channel and memory names
 * and the slot modules, then the external-control pins when slot 9 holds a control module, then
 * one section per printed memory. GetPrintSize estimates the total height from fixed line budgets
 * and sets the page count. Print draws the sections in order through Section, which can pass over
 * a whole section by moving the pen when m_plan shows it lies above the current page. It stops
 * once the pen is below the page. Heights count downward as negative values.
 */
#include "CUnitPrintOut.h"

#include "CDev0853.h"
#include "CEQMan.h"
#include "CPageWriter.h"
#include "CPrintJob.h"
#include "CShiftJisText.h"

#include <algorithm>

namespace {

// Module codes of slot 9 that are external-control modules, and the one with 24 inputs.
constexpr int kControl8 = 6;
constexpr int kControl24 = 13;
constexpr int kControl8b = 14;

// Lines budgeted for the first pages and for the external-control pins of each module.
constexpr int kHeaderLines = 52;
constexpr int kControl8Lines = 22;
constexpr int kControl24Lines = 46;

// Rounded up to whole pages of L lines.
int WholePages(int lines, int L)
{
    // For example, 52 lines on pages of 40 give (52 + 39) / 40 * 40 = 80.
    return (lines + L - 1) / L * L;
}

CWndMan* FirstManager(const CWndManList& list)
{
    // An empty list gives null, which BandLines counts as no lines.
    return list.empty() ? nullptr : list.front();
}

void Cell(CPageWriter* writer, const QString& text, int columns, int borders = PCB_ALL, int align = PCA_LEFT_INDENT)
{
    writer->PrintCell(text.toStdString(), columns, 1, borders, align);
}

void Cell(CPageWriter* writer, const std::string& text, int columns, int borders = PCB_ALL, int align = PCA_LEFT_INDENT)
{
    writer->PrintCell(text, columns, 1, borders, align);
}

} // namespace

std::string CUnitPrintOut::ModuleName(int code)
{
    // Codes 0 to 14 have model names; any other code prints as dashes.
    if (code < 0 || code > 14)
        return "-----";
    return CDev0853::GetModuleModelName(code);
}

// Entry i of m_plan is the page count planned for section i. When moving the pen down by that many
// page heights still leaves it at or above the body's top, the section lies wholly before this
// page and only the pen moves. For example, with pages 1000 high, a plan of 2 and the pen at 5000
// under a top of 2000, the pen goes to 3000 and nothing is drawn.
template <class Write>
bool CUnitPrintOut::Section(CPageWriter* writer, Write&& write)
{
    const PrintRect& body = writer->GetBody();
    const int height = body.top - body.bottom;
    const std::size_t index = m_sectionPages.size();
    if (index < m_plan.size() && height > 0) {
        const int pages = m_plan[index];
        if (writer->GetY() - pages * height >= body.top) {
            writer->SetPos(body.left, writer->GetY() - pages * height);
            m_sectionPages.push_back(pages);
            return true;
        }
        if (writer->GetY() <= body.bottom)
            return false; // below the page: nothing more to draw
    }
    const int start = writer->GetY();
    write();
    // Pages used are rounded up: drawing from 3000 down to 1200 with pages 1000 high counts (1800
    // + 999) / 1000 = 2. A section that draws nothing counts 0.
    m_sectionPages.push_back(height > 0 ? (start - writer->GetY() + height - 1) / height : 0);
    return true;
}

std::vector<int> CUnitPrintOut::PrintedMemories(CPageWriter* writer) const
{
    int ticks[Layout0853::kMemories] = {};
    CPrintJob* job = writer->GetPrintJob();
    // Without a print job every memory is printed. Numbers are 1-based, so tick m - 1 decides
    // memory m.
    const bool selectedOnly = job && job->IsSelectedMemoriesOnly();
    if (job)
        job->GetMemorySelection(ticks);
    std::vector<int> memories;
    for (int m = 1; m <= Layout0853::kMemories; ++m) {
        if (!selectedOnly || ticks[m - 1])
            memories.push_back(m);
    }
    return memories;
}

bool CUnitPrintOut::HasControlModule() const
{
    const int slot9 = m_unit.GetSlot9Module();
    return slot9 == kControl8 || slot9 == kControl24 || slot9 == kControl8b;
}

int CUnitPrintOut::BandLines(CPageWriter* writer, CWndMan* manager, int memory)
{
    // Managers that are not equalisers, and null ones, add no lines. With defaults skipped, only
    // the memory's active points count.
    const auto* eq = dynamic_cast<const CEQMan*>(manager);
    if (!eq)
        return 0;
    return writer->IsSkipDefaults() ? eq->CountActivePoints(memory) : eq->GetPointCount();
}

int CUnitPrintOut::GetMemoryPrintSize(CPageWriter* writer, int memory)
{
    const int L = writer->GetLinesPerPage();
    if (L <= 0 || memory < 1 || memory > Layout0853::kMemories)
        return 0;
    const int inputs = m_unit.GetInputCount();
    const int outputs = m_unit.GetOutputCount();
    // A fixed budget per memory: 3 lines per output and 12 per input, plus 67. So 4 inputs and 4
    // outputs start at 3 * (4 + 16) + 67 = 127.
    int lines = 3 * (outputs + 4 * inputs) + 67;
    // Equalisers stand two by two: a pair takes the lines of the longer one.
    for (int i = 0; i < inputs; i += 2) {
        int longer = 0;
        for (int n = i; n < i + 2 && n < inputs; ++n)
            longer = std::max(longer, 5 + BandLines(writer, FirstManager(m_unit.GetInputPeqManList(n, memory)), memory));
        lines += longer;
    }
    for (int j = 0; j < outputs; j += 2) {
        int longer = 0;
        for (int n = j; n < j + 2 && n < outputs; ++n) {
            // An output in a crossover group gets a 12-line table and any other a 5-line one, plus
            // its filter bands.
            const int table = m_unit.GetXoverGroupSize(n, memory) >= 0 ? 12 : 5;
            longer = std::max(longer, table + BandLines(writer, FirstManager(m_unit.GetOutputFilterManList(n, memory)), memory));
        }
        lines += longer;
    }
    // A budget that already fills its pages gets one page more.
    lines += L - lines % L;
    // With 60-line pages, 127 lines become 180, and 120 lines also become 180. The total is then
    // negated as a downward height.
    return -CPageWriter::kLineHeight * lines;
}

int CUnitPrintOut::GetPrintSize(CPageWriter* writer)
{
    const int L = writer->GetLinesPerPage();
    m_pageCount = 0;
    if (L <= 0)
        return 0;
    int lines = WholePages(kHeaderLines, L);
    if (HasControlModule())
        lines += WholePages(m_unit.GetSlot9Module() == kControl24 ? kControl24Lines : kControl8Lines, L);
    int height = -CPageWriter::kLineHeight * lines;
    for (int m : PrintedMemories(writer))
        height += GetMemoryPrintSize(writer, m);
    // Division truncates toward zero, which gives a ceiling with at least one page. If a page is
    // 100 units, -300 gives 1 - (-299 / 100) = 3 pages, -301 gives 4, and 0 gives 1.
    m_pageCount = 1 - (height + 1) / (CPageWriter::kLineHeight * L);
    return height;
}

void CUnitPrintOut::Print(CPageWriter* writer)
{
    const std::vector<int> memories = PrintedMemories(writer);
    // Cleared so that each Section call finds its own m_plan entry by the number of sections
    // already recorded.
    m_sectionPages.clear();

    bool more = Section(writer, [&] {
        PrintHeader(writer);
        PrintModuleTable(writer);
        writer->NewPage();
    });
    const bool control = HasControlModule();
    // Entered even without a control module; it then draws nothing and records 0 pages, so the
    // memory sections keep the same indexes in m_plan.
    more = more && Section(writer, [&] {
        if (control) {
            PrintExternalControl(writer, true);
            PrintExternalControl(writer, false);
        }
    });
    // Stops at the first section that reports the pen below the page.
    for (std::size_t k = 0; more && k < memories.size(); ++k) {
        more = Section(writer, [&] {
            PrintMemory(writer, memories[k]);
            writer->NewPage();
        });
    }
}

// Names are held as the unit holds them, in Shift-JIS; they print as the user typed them. The
// first pages read in the user's language, their labels too; the channels' types and the
// modules' names are the unit's own words in every language.
void CUnitPrintOut::PrintHeader(CPageWriter* writer)
{
    writer->NewLines(1);
    Cell(writer, tr("Unit ID"), 5);
    Cell(writer, tr("Name"), 20);
    Cell(writer, tr("Type"), 5);
    writer->NewLines(1);
    const int id = static_cast<int>(m_unit.GetDataMan().SystemRecord(Layout0853::kSysUnitNumber).value);
    Cell(writer, tr("ID = %1").arg(id), 5);
    Cell(writer, CShiftJisText::ToUnicode(m_unit.GetUnitName()), 20);
    Cell(writer, m_unit.GetModelName(), 5);
    writer->NewLines(2);

    Cell(writer, tr("Channel"), 5);
    Cell(writer, tr("Name"), 20);
    Cell(writer, tr("Type"), 5);
    writer->NewLines(1);
    for (int i = 0; i < m_unit.GetInputCount(); ++i) {
        Cell(writer, tr("Input %1").arg(i + 1), 5);
        Cell(writer, CShiftJisText::ToUnicode(m_unit.GetInputName(i)), 20);
        Cell(writer, m_unit.GetInputTypeText(i), 5);
        writer->NewLines(1);
    }
    for (int j = 0; j < m_unit.GetOutputCount(); ++j) {
        Cell(writer, tr("Output %1").arg(j + 1), 5);
        Cell(writer, CShiftJisText::ToUnicode(m_unit.GetOutputName(j)), 20);
        Cell(writer, m_unit.GetOutputTypeText(j), 5);
        writer->NewLines(1);
    }
    writer->NewLines(1);

    Cell(writer, tr("Memory"), 5);
    Cell(writer, tr("Name"), 20);
    Cell(writer, tr("Cross Fade(Sec)"), 7, PCB_ALL, PCA_CENTER);
    writer->NewLines(1);
    for (int m = 0; m < Layout0853::kMemories; ++m) {
        Cell(writer, tr("Memory %1").arg(m + 1), 5);
        Cell(writer, CShiftJisText::ToUnicode(m_unit.GetMemoryName(m)), 20);
        Cell(writer, m_unit.GetCrossfadeText(m), 7, PCB_ALL, PCA_CENTER);
        writer->NewLines(1);
    }
    writer->NewLines(1);
}

void CUnitPrintOut::PrintModuleTable(CPageWriter* writer)
{
    writer->PrintEmptyCell(5, 1, PCB_ALL);
    Cell(writer, tr("Input Module"), 8, PCB_OPEN_LEFT, PCA_CENTER);
    writer->PrintEmptyCell(5, 1, PCB_OPEN_LEFT);
    Cell(writer, tr("Output Module"), 8, PCB_OPEN_LEFT, PCA_CENTER);
    writer->NewLines(1);
    // Six rows: slots 1 to 6 on the left, with slots 7 to 9 beside the first three.
    for (int k = 0; k < 6; ++k) {
        Cell(writer, tr("Slot %1").arg(k + 1), 5, PCB_ALL, PCA_CENTER);
        Cell(writer, ModuleName(m_unit.GetSlotModule(k)), 8, PCB_OPEN_LEFT, PCA_CENTER);
        if (k < 3) {
            const int slot = k + 7;
            // Slot 9's module has its own getter; slots 7 and 8 are read at indexes 6 and 7.
            const int code = slot == 9 ? m_unit.GetSlot9Module() : m_unit.GetSlotModule(slot - 1);
            Cell(writer, tr("Slot %1").arg(slot), 5, PCB_OPEN_LEFT, PCA_CENTER);
            Cell(writer, ModuleName(code), 8, PCB_OPEN_LEFT, PCA_CENTER);
        }
        writer->NewLines(1);
    }
    writer->NewLines(1);
}

void CUnitPrintOut::PrintExternalControl(CPageWriter* writer, bool inputs)
{
    const bool wide = m_unit.GetSlot9Module() == kControl24;
    // The 24-input module has 24 input pins and 16 output pins; the other control modules have 8
    // of each.
    const int pins = inputs ? (wide ? 24 : 8) : (wide ? 16 : 8);
    // 45 columns span the pin cell and the five 8-column cells below it (5 + 5 * 8).
    Cell(writer, inputs ? tr("External Control Input") : tr("External Control Output"), 45, PCB_ALL, PCA_CENTER);
    writer->NewLines(1);
    writer->PrintEmptyCell(5, 1, PCB_ALL);
    for (const QString& title : {tr("Function"), tr("Parameter"), tr("Control"), tr("Position"), tr("Channel Select")})
        Cell(writer, title, 8, PCB_OPEN_LEFT, PCA_CENTER);
    writer->NewLines(1);
    const BOOL input = inputs ? TRUE : FALSE;
    for (int p = 0; p < pins; ++p) {
        Cell(writer, tr("Pin %1").arg(p + 1), 5, PCB_ALL, PCA_CENTER);
        Cell(writer, m_unit.GetContactFunctionText(input, p), 8, PCB_ALL, PCA_CENTER);
        Cell(writer, m_unit.GetContactParamText(input, p), 8, PCB_ALL, PCA_CENTER);
        Cell(writer, m_unit.GetContactModeText(input, p), 8, PCB_ALL, PCA_CENTER);
        // The side a channel function works on is printed in the user's language.
        const std::string position = m_unit.GetContactTargetText(input, p);
        Cell(writer,
             position == "Input"    ? tr("Input")
             : position == "Output" ? tr("Output")
                                    : QString::fromStdString(position),
             8, PCB_ALL, PCA_CENTER);
        Cell(writer, m_unit.GetContactChannelText(input, p), 8, PCB_ALL, PCA_CENTER);
        writer->NewLines(1);
    }
    writer->NewLines(1);
    // The page break follows the outputs only, so inputs and outputs share the section's pages.
    if (!inputs)
        writer->NewPage();
}
