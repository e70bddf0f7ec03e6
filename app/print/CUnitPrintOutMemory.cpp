// The section of one memory in the unit's print-out: title, flow drawing, write protection
// and the tables of the block managers. Its pages read as the blocks' names, levels and tables
// do, the same in every language: its own titles and headings are written so too.
#include "CUnitPrintOut.h"

#include "CDev0853.h"
#include "CPageWriter.h"
#include "CShiftJisText.h"
#include "CWndMan.h"

#include <algorithm>

namespace {

// Fill for a block whose protection level is above zero; blocks that are not protected get only an
// outline (see DrawBlock).
constexpr PrintColor kSilver = 0xC0C0C0;
// Vertical step between channel rows in the flow drawing. Row i's top is y0 - 72 * i, so y falls
// down the page; for example, input 3's row starts at y0 - 216.
constexpr int kRowPitch = 72;
// Height of the strip that holds a block's group text, placed directly above the block's top edge.
constexpr int kGroupStrip = 30;

// Callers use a null result to leave the manager's table out.
CWndMan* First(const CWndManList& list)
{
    return list.empty() ? nullptr : list.front();
}

// Centred cell from a QString, passed on as UTF-8 through toStdString; by default it has all
// borders and is one line high.
void Cell(CPageWriter* writer, const QString& text, int columns, int borders = PCB_ALL, int lines = 1)
{
    writer->PrintCell(text.toStdString(), columns, lines, borders, PCA_CENTER);
}

// A block is named as the diagram and the editors name it, the same in every language.
void BlockCell(CPageWriter* writer, const char* block, int columns, int lines = 1)
{
    writer->PrintCell(block, columns, lines, PCB_ALL, PCA_CENTER);
}

// Borderless one-line gap between table columns.
void Spacer(CPageWriter* writer, int columns = 1)
{
    writer->PrintEmptyCell(columns, 1, 0);
}

// Any level other than 0, 1 or 2, negative ones included, prints as High.
QString LevelName(int level)
{
    switch (level) {
    case 0: return QStringLiteral("Off");
    case 1: return QStringLiteral("Low");
    case 2: return QStringLiteral("Mid");
    default: return QStringLiteral("High");
    }
}

// The element whose protection level a block of (channel, type) shows.
int ProtectType(int type, int channel)
{
    // Crossover protection is kept per channel, so the element is offset by the channel: channel 2
    // gives ET_XOVER_FIRST + 2. Every other type passes through unchanged.
    return type == ET_XOVER_FIRST ? ET_XOVER_FIRST + channel : type;
}

} // namespace

// Each part moves the writer's position forward, so this call order is the order of the parts on
// the page.
void CUnitPrintOut::PrintMemory(CPageWriter* writer, int memory)
{
    PrintMemoryTitle(writer, memory);
    PrintFlowDrawing(writer, memory);
    PrintProtectTable(writer, memory);
    PrintBlockTables(writer, memory);
    PrintInputEqualisers(writer, memory);
    PrintOutputFilters(writer, memory);
}

void CUnitPrintOut::PrintMemoryTitle(CPageWriter* writer, int memory)
{
    Cell(writer, QStringLiteral("Device Name"), 8);
    Cell(writer, CShiftJisText::ToUnicode(m_unit.GetUnitName()), 16);
    writer->NewLines(1);
    Cell(writer, QStringLiteral("Memory No."), 8);
    // Memories are numbered 1-16 here, but the unit's memory names are indexed from zero.
    Cell(writer, CShiftJisText::ToUnicode(m_unit.GetMemoryName(memory - 1)), 16);
    writer->NewLines(3);
}

void CUnitPrintOut::DrawBlock(CPageWriter* writer, const int box[4], int type, int channel, int memory,
                              const std::string& text)
{
    // The box is {left, top, right, bottom}; top is greater than bottom because y decreases down
    // the page.
    const PrintRect rect{box[0], box[1], box[2], box[3]};
    if (m_unit.GetElementProtectLevel(channel, ProtectType(type, channel), memory) > 0)
        writer->FillRect(rect, kSilver);
    else
        writer->DrawRect(rect);
    writer->DrawCell(&text, rect, 0, PCA_CENTER);
    // An empty group text draws no strip, so ungrouped blocks show only their name.
    const std::string group = m_unit.GetElementGroupText(channel, type, memory);
    if (!group.empty()) {
        // The strip runs from the box's top up to 30 above it, with the text right-aligned over
        // the block.
        const PrintRect strip{box[0], box[1] + kGroupStrip, box[2], box[1]};
        writer->DrawCell(&group, strip, 0, PCA_RIGHT);
    }
}

void CUnitPrintOut::PrintFlowDrawing(CPageWriter* writer, int memory)
{
    // The drawing works in absolute coordinates from the writer's position; the writer does not
    // move until the SetPos at the end.
    const int x0 = writer->GetX();
    const int y0 = writer->GetY();
    const int inputs = m_unit.GetInputCount();
    const int outputs = m_unit.GetOutputCount();

    // Each input line runs from its jack circle to the matrix's left edge at x0 + 839, 18 below
    // the row's top.
    for (int i = 0; i < inputs; ++i) {
        const int y = y0 - kRowPitch * i - 18;
        writer->DrawLine(x0 + 7, y, x0 + 839, y);
        writer->DrawEllipse(x0, y + 6, x0 + 13, y - 7);
    }
    // Output lines start at the matrix's right edge (x0 + 935) and end in a jack at the far right.
    for (int j = 0; j < outputs; ++j) {
        const int y = y0 - kRowPitch * j - 18;
        writer->DrawLine(x0 + 935, y, x0 + 1607, y);
        writer->DrawEllipse(x0 + 1600, y + 6, x0 + 1613, y - 7);
    }
    const int y9 = y0 - 666;
    writer->DrawLine(x0 + 935, y9, x0 + 1255, y9);
    writer->DrawLine(x0 + 935, y9 - 180, x0 + 1255, y9 - 180);
    writer->DrawLine(x0 + 1255, y9, x0 + 1255, y9 - 180);

    // The matrix spans every input row, from y0 down to y0 - 72 * inputs.
    const int matrix[4] = {x0 + 839, y0, x0 + 935, y0 - kRowPitch * inputs};
    DrawBlock(writer, matrix, ET_MATRIX, 0, memory, "Matrix");

    for (int i = 0; i < inputs; ++i) {
        for (int c = 0; c < 5; ++c) {
            int width = 1;
            int height = 1;
            // When the layout fails or gives no height, no box is drawn for that column; its place
            // stays empty.
            if (!m_unit.GetInputRowLayout(i, c, &width, &height, memory) || height <= 0)
                continue;
            const int type = CDev0853::GetInputColumnType(c);
            // Column c is 160 wide, and its box is 128 wide. A box of height h rows is 72 * h - 36
            // tall, so with h = 2 it is 108, which leaves a gap before the next row.
            const int left = x0 + 39 + 160 * c;
            const int top = y0 - kRowPitch * i;
            const int box[4] = {left, top, left + 128, top - (kRowPitch * height - 36)};
            std::string text;
            // The compressor column shows each channel's mode. The gate column is labelled as its
            // table is, not by its element type name.
            if (type == ET_INPUT_COMP)
                text = m_unit.GetCompLevelerType(i, memory) != 0 ? "Leveler" : "Comp";
            else if (type == ET_GATE)
                text = "Automix";
            else
                text = CDev0853::GetElementTypeName(type);
            DrawBlock(writer, box, type, i, memory, text);
        }
    }
    // Output rows, then the effect row (row 9) with its two boxes.
    for (int row = 0; row < outputs + 1; ++row) {
        // Only two columns are read for the effect row, and they are read at channel 9.
        const int channel = row < outputs ? row : 9;
        int offset = 0;
        for (int c = 0; c < (row < outputs ? 5 : 2); ++c) {
            const int type = m_unit.GetOutputColumnType(channel, c, memory);
            if (type == ET_NONE)
                continue; // an output outside any combination has no crossover place
            // Width 3 holds when the layout does not set one.
            int width = 3;
            int height = 1;
            const BOOL draws = m_unit.GetOutputRowLayout(channel, c, &width, &height, memory);
            const int left = x0 + 967 + 32 * offset;
            // The offset grows for every column with a type, even one not drawn, so later columns
            // keep their place. With widths 3 then 1, the second box starts at 967 + 32 * 4 =
            // 1095.
            offset += width + 1;
            if (!draws || height <= 0)
                continue;
            const int top = y0 - kRowPitch * channel;
            const int box[4] = {left, top, left + 32 * width, top - (kRowPitch * height - 36)};
            const std::string text = type == ET_ECHO ? "Effect" : CDev0853::GetElementTypeName(type);
            // Effect-row blocks take channel 0 for their protection and group lookups.
            DrawBlock(writer, box, type, channel < outputs ? channel : 0, memory, text);
        }
    }
    // Below the inputs, and never over the effect row when there are few inputs.
    writer->SetPos(x0, std::min(y0 - kRowPitch * inputs + 36, y0 - 828));
    writer->NewLines(1);
    writer->NewLines(1);
}

void CUnitPrintOut::PrintProtectCell(CPageWriter* writer, int channel, int type, bool output, int memory)
{
    // Lines is how many table rows the cell spans. Zero leaves a blank cell, because a spanning
    // cell above covers the place, and a negative count prints dashes.
    int lines = 1;
    int element = channel;
    if (type == ET_MATRIX) {
        // Matrix, effect and FBS each have a single cell, on channel 0, spanning all channel rows.
        lines = channel == 0 ? m_unit.GetInputCount() : 0;
        element = 0;
    } else if (type == ET_ECHO || type == ET_FBS) {
        lines = channel == 0 ? m_unit.GetOutputCount() : 0;
        element = 0;
    } else if (type == ET_MODULE) {
        // Two channels share a slot: channel 4 gives slot 2 spanning 2 lines, and channel 5 is
        // blank beneath it.
        lines = (channel & 1) ? 0 : 2;
        element = channel / 2;
    } else if (type == ET_XOVER_FIRST && output) {
        // An output outside any crossover combination has a negative group size and prints "----".
        lines = m_unit.GetXoverGroupSize(channel, memory);
    }
    if (lines == 0) {
        writer->PrintEmptyCell(6, 1, 0);
        return;
    }
    if (lines < 0) {
        writer->PrintCell("----", 6, 1, PCB_ALL, PCA_CENTER);
        return;
    }
    Cell(writer, LevelName(m_unit.GetElementProtectLevel(element, ProtectType(type, element), memory)), 6, PCB_ALL,
         lines);
}

// The title is 47 columns wide, matching the 5-column label plus seven 6-column blocks. The inputs
// table comes first, then the same layout for the outputs.
void CUnitPrintOut::PrintProtectTable(CPageWriter* writer, int memory)
{
    const QString title = QStringLiteral("Write Protect to Box");
    Cell(writer, title, 47);
    writer->NewLines(1);
    writer->PrintEmptyCell(5, 1, PCB_ALL);
    for (const char* block : {"Slot", "Trim", "HPF/PEQ", "Comp/Leveler", "Automix", "Fader", "Matrix"})
        BlockCell(writer, block, 6);
    writer->NewLines(1);
    for (int i = 0; i < m_unit.GetInputCount(); ++i) {
        writer->PrintCell(CPageWriter::InputLabel(i), 5, 1, PCB_ALL, PCA_CENTER);
        for (int type : {ET_MODULE, ET_TRIM, ET_INPUT_EQ, ET_INPUT_COMP, ET_GATE, ET_INPUT_FADER, ET_MATRIX})
            PrintProtectCell(writer, i, type, false, memory);
        writer->NewLines(1);
    }
    writer->NewLines(1);
    Cell(writer, title, 47);
    writer->NewLines(1);
    writer->PrintEmptyCell(5, 1, PCB_ALL);
    for (const char* block : {"Fader", "Xover", "Filter", "Comp", "Deleay", "Effect", "FBS"})
        BlockCell(writer, block, 6);
    writer->NewLines(1);
    for (int j = 0; j < m_unit.GetOutputCount(); ++j) {
        writer->PrintCell(CPageWriter::OutputLabel(j), 5, 1, PCB_ALL, PCA_CENTER);
        for (int type : {ET_OUTPUT_FADER, ET_XOVER_FIRST, ET_OUTPUT_FILTER, ET_OUTPUT_COMP, ET_DELAY, ET_ECHO, ET_FBS})
            PrintProtectCell(writer, j, type, true, memory);
        writer->NewLines(1);
    }
    writer->NewLines(1);
}

// The left block is 17 columns (5 + 6 + 6) and the right block is 31 (5 + 6 + 4 × 5), with a
// 2-column gap between them. Each of the six slots holds two inputs.
void CUnitPrintOut::PrintModuleCards(CPageWriter* writer, int memory)
{
    const QString none = QStringLiteral("-----");
    Cell(writer, QStringLiteral("Q-140"), 17);
    Spacer(writer, 2);
    Cell(writer, QStringLiteral("Q-238T/Q-245LX"), 31);
    writer->NewLines(1);
    writer->PrintEmptyCell(5, 1, PCB_ALL);
    Cell(writer, QStringLiteral("Phantom Power"), 6, PCB_OPEN_LEFT);
    Cell(writer, QStringLiteral("PAD"), 6, PCB_OPEN_LEFT);
    Spacer(writer, 2);
    writer->PrintEmptyCell(5, 1, PCB_ALL);
    Cell(writer, QStringLiteral("Mode"), 6, PCB_OPEN_LEFT);
    for (int line = 1; line <= 4; ++line)
        Cell(writer, QStringLiteral("Line %1").arg(line), 5, PCB_OPEN_LEFT);
    writer->NewLines(1);

    bool pageBreak = false;
    for (int k = 0; k < 6; ++k) {
        const int code = m_unit.GetSlotModule(k);
        CWndMan* card = First(m_unit.GetModuleManList(k, memory));
        for (int n = 2 * k; n <= 2 * k + 1; ++n) {
            const bool first = n == 2 * k;
            // The page breaks only before a slot's first input, so a slot's two rows and its
            // 2-line slot cell stay on one page.
            if (first && writer->GetLinesLeft() < 2) {
                writer->NewPage();
                pageBreak = true;
            }
            writer->PrintCell(CPageWriter::InputLabel(n), 5, 1, PCB_ALL, PCA_CENTER);
            // Slots with code 1 print per input; codes 3 and 10 print once per slot on the right.
            // Any other case gets dashes.
            if (code == 1 && card) {
                card->PrintRow(writer, n, memory);
            } else {
                Cell(writer, none, 6, PCB_OPEN_LEFT);
                Cell(writer, none, 6, PCB_OPEN_LEFT);
            }
            Spacer(writer, 2);
            if (first) {
                Cell(writer, QStringLiteral("Slot %1").arg(k + 1), 5, PCB_ALL, 2);
                if ((code == 3 || code == 10) && card) {
                    card->PrintRow(writer, k, memory);
                } else {
                    Cell(writer, none, 6, PCB_OPEN_LEFT, 2);
                    for (int line = 0; line < 4; ++line)
                        Cell(writer, none, 5, PCB_OPEN_LEFT, 2);
                }
            }
            writer->NewLines(1);
        }
    }
    writer->NewLines(1);
    // The extra gap line is left out once a page break has happened.
    if (!pageBreak)
        writer->NewLines(1);
}

void CUnitPrintOut::PrintBlockTables(CPageWriter* writer, int memory)
{
    const int inputs = m_unit.GetInputCount();
    const int outputs = m_unit.GetOutputCount();
    // The manager reads m_printVariant from the writer to choose which form of its table to print;
    // a blank line follows each table.
    auto table = [&](CWndMan* manager, int variant) {
        writer->m_printVariant = variant;
        manager->PrintTitle(writer);
        manager->PrintHeader(writer);
        manager->PrintRows(writer, memory);
        writer->NewLines(1);
    };

    // The matrix table has no variant and no trailing line of its own; the blank line after it is
    // written even without a matrix.
    if (CWndMan* matrix = First(m_unit.GetMatrixManList())) {
        matrix->PrintTitle(writer);
        matrix->PrintHeader(writer);
        matrix->PrintRows(writer, memory);
    }
    writer->NewLines(1);

    PrintModuleCards(writer, memory);

    if (CWndMan* trim = First(m_unit.GetTrimManList(memory))) {
        trim->PrintHeader(writer);
        trim->PrintRows(writer, memory);
    }
    writer->NewLines(1);

    if (CWndMan* comp = First(m_unit.GetInputCompManList())) {
        // With skip-defaults, a compressor table whose channels are all unused is left out. Inputs
        // print two variants, outputs one.
        if (!(writer->IsSkipDefaults() && comp->CountUsedChannels(memory) <= 0)) {
            table(comp, 0);
            table(comp, 1);
        }
    }
    if (CWndMan* comp = First(m_unit.GetOutputCompManList())) {
        if (!(writer->IsSkipDefaults() && comp->CountUsedChannels(memory) <= 0))
            table(comp, 0);
    }

    CWndMan* gate = First(m_unit.GetGateManList(-1));
    for (int variant = 0; variant < 3; ++variant) {
        if (gate) {
            writer->m_printVariant = variant;
            gate->PrintTitle(writer);
            gate->PrintHeader(writer);
            gate->PrintRows(writer, memory);
        }
        // Without a gate, a single blank line still keeps the spacing.
        if (gate || variant == 2)
            writer->NewLines(1);
    }

    CWndMan* inFader = First(m_unit.GetInputFaderManList(memory));
    CWndMan* outFader = First(m_unit.GetOutputFaderManList(memory));
    // Input and output faders share lines. With 8 inputs and 4 outputs, there are 8 rows and
    // output cells only on the first 4. Each NewLines comes before its row, so the header line is
    // closed first.
    if (inFader && outFader) {
        writer->m_printVariant = 0;
        inFader->PrintTitle(writer);
        inFader->PrintHeader(writer);
        outFader->PrintHeader(writer);
        for (int i = 0;; ++i) {
            writer->NewLines(1);
            if (i >= inputs)
                break;
            inFader->PrintRow(writer, i, memory);
            if (i < outputs)
                outFader->PrintRow(writer, i, memory);
        }
    }
    writer->NewLines(1);

    for (CWndMan* fader : {First(m_unit.GetInputFaderManList(-1)), First(m_unit.GetOutputFaderManList(-1))}) {
        if (fader)
            table(fader, 1);
    }

    // Delay, effect and FBS print side by side, one row per output, only when all three exist;
    // FBS's second variant follows.
    CWndMan* delay = First(m_unit.GetDelayManList(memory));
    CWndMan* echo = First(m_unit.GetEchoManList(memory));
    CWndMan* fbs = First(m_unit.GetFbsManList(memory));
    if (delay && echo && fbs) {
        writer->m_printVariant = 0;
        delay->PrintHeader(writer);
        Spacer(writer);
        echo->PrintTitle(writer);
        Spacer(writer);
        fbs->PrintTitle(writer);
        for (int i = 0;; ++i) {
            Spacer(writer);
            writer->NewLines(1);
            if (i >= outputs)
                break;
            delay->PrintRow(writer, i, memory);
            Spacer(writer);
            echo->PrintRow(writer, i, memory);
            Spacer(writer);
            fbs->PrintRow(writer, i, memory);
        }
        writer->NewLines(1);
        table(fbs, 1);
    }
    // Later tables start from variant 0 again.
    writer->m_printVariant = 0;
}

void CUnitPrintOut::PrintInputEqualisers(CPageWriter* writer, int memory)
{
    // Each input gets a 24-column panel, and NextColumn moves on to the next panel.
    writer->BeginColumns(24, 2, 2);
    for (int i = 0; i < m_unit.GetInputCount(); ++i) {
        writer->PrintCell(CPageWriter::InputLabel(i), 24, 1, PCB_ALL, PCA_LEFT_INDENT);
        writer->NewLines(1);
        BlockCell(writer, "HPF/PEQ", 24, 2);
        writer->NewLines(2);
        if (CWndMan* eq = First(m_unit.GetInputPeqManList(i, memory))) {
            eq->PrintHeader(writer);
            eq->PrintRows(writer, memory);
        }
        writer->NextColumn();
    }
    writer->EndColumns();
}

void CUnitPrintOut::PrintOutputFilters(CPageWriter* writer, int memory)
{
    writer->BeginColumns(24, 2, 2);
    for (int j = 0; j < m_unit.GetOutputCount(); ++j) {
        writer->PrintCell(CPageWriter::OutputLabel(j), 24, 1, PCB_ALL, PCA_LEFT_INDENT);
        writer->NewLines(1);
        // Settings are held by the combination's head channel, so the managers come from the head
        // and the rows are those of channel j. Outputs outside any combination skip the crossover
        // but still print their filter.
        if (m_unit.GetXoverGroupSize(j, memory) >= 0) {
            const int head = m_unit.GetXoverGroupHead(j, memory);
            CWndMan* xover = First(m_unit.GetXoverManList(head, memory));
            CWndMan* alignment = m_unit.GetShortDelayMan(head, memory);
            if (xover) {
                xover->PrintTitle(writer);
                xover->PrintSubHeader(writer, 1);
                xover->PrintSubRow(writer, j, 2, memory);
                xover->PrintSubRow(writer, j, 3, memory);
                xover->PrintSubHeader(writer, 0);
                if (alignment)
                    alignment->PrintHeader(writer);
                xover->PrintSubRow(writer, j, 1, memory);
                if (alignment)
                    alignment->PrintRow(writer, j, memory);
            }
        }
        if (CWndMan* filter = First(m_unit.GetOutputFilterManList(j, memory))) {
            filter->PrintTitle(writer);
            filter->PrintHeader(writer);
            filter->PrintRows(writer, memory);
        }
        writer->NextColumn();
    }
    writer->EndColumns();
}
