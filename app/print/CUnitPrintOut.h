#pragma once
#include <QCoreApplication>
#include <QString>

#include <string>
#include <vector>

class CDev0853;
class CPageWriter;
class CWndMan;

// The print-out of a unit's settings through the page writer: its identity, names and
// module slots, the external-control pins when a control module is fitted, then one section
// per memory chosen in the print area (flow drawing, write protection, block tables).
class CUnitPrintOut
{
    Q_DECLARE_TR_FUNCTIONS(CUnitPrintOut)

public:
    explicit CUnitPrintOut(CDev0853& unit) : m_unit(unit) {}

    // The whole print-out from the writer's position.
    void Print(CPageWriter* writer);
    // The section of memory 1-16, from the top of a page.
    void PrintMemory(CPageWriter* writer, int memory);

    static std::string ModuleName(int code);

    // The page plan, in lines budgeted per section and rounded to whole pages: the height of
    // memory 1-16's section and of the whole print-out (0.1 mm, zero or negative). The whole
    // also stores its number of pages.
    int GetMemoryPrintSize(CPageWriter* writer, int memory);
    int GetPrintSize(CPageWriter* writer);
    int GetPageCount() const { return m_pageCount; }

    // Pages of each section (header, external control, each printed memory) of the last
    // layout. Every section starts on a page of its own, so a later layout given this plan
    // passes over the sections that lie wholly above its page and stops below it.
    const std::vector<int>& GetSectionPages() const { return m_sectionPages; }
    void SetPlan(std::vector<int> sectionPages) { m_plan = std::move(sectionPages); }

private:
    void PrintHeader(CPageWriter* writer);
    void PrintModuleTable(CPageWriter* writer);
    void PrintExternalControl(CPageWriter* writer, bool inputs);

    void PrintMemoryTitle(CPageWriter* writer, int memory);
    void PrintFlowDrawing(CPageWriter* writer, int memory);
    void DrawBlock(CPageWriter* writer, const int box[4], int type, int channel, int memory, const std::string& text);
    void PrintProtectTable(CPageWriter* writer, int memory);
    void PrintProtectCell(CPageWriter* writer, int channel, int type, bool output, int memory);
    void PrintModuleCards(CPageWriter* writer, int memory);
    void PrintBlockTables(CPageWriter* writer, int memory);
    void PrintInputEqualisers(CPageWriter* writer, int memory);
    void PrintOutputFilters(CPageWriter* writer, int memory);

    template <class Write>
    bool Section(CPageWriter* writer, Write&& write);
    // The memories printed (1-16), from the print job's selection.
    std::vector<int> PrintedMemories(CPageWriter* writer) const;
    bool HasControlModule() const;
    // Lines of an equaliser table's budget: its bands, or with skip-defaults those that differ.
    static int BandLines(CPageWriter* writer, CWndMan* manager, int memory);

    CDev0853& m_unit;
    std::vector<int> m_plan;
    std::vector<int> m_sectionPages;
    int m_pageCount = 0;
};
