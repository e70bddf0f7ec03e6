#pragma once
#include "CPrintJob.h"
#include "PrintArea.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <limits>
#include <vector>

class CMiraDoc;
class CPageWriter;
class QPrinter;

// Pages first to last of a print-out, counted from 1; a last page past the end means to the end.
struct PrintPages
{
    int first = 1;
    int last = std::numeric_limits<int>::max();
};

// The document's print job: what to print (the print area), the page margins, and the
// pages: the settings summary first, then the unit's settings. Pages are counted from the
// layout itself, so a section that runs past a page goes on on the next one.
class CDocPrintJob : public CPrintJob
{
public:
    CDocPrintJob();

    BOOL SelectArea(BOOL ask) override;
    BOOL PrintPage(IUnitDocument* doc, IPrintSurface* surface, CPrintInfo* info) override;
    int GetPageCount(IUnitDocument* doc, IPrintSurface* surface, CPrintInfo* info) override;
    void GetMargins(PrintRect* margins) override;
    void GetMemorySelection(int ticks[16]) override;
    BOOL IsSelectedMemoriesOnly() override { return m_area.selectedMemoriesOnly; }
    virtual void GetUnitSelection(int* tick) { *tick = m_unitTick; }
    virtual BOOL IsSelectedUnitsOnly() { return m_unitsOnly; }

    const PrintArea& GetArea() const { return m_area; }
    void SetArea(const PrintArea& area) { m_area = area; }
    // The parent of the Print Area sheet.
    void SetDialogParent(QWidget* parent) { m_dialogParent = parent; }
    // Margins in whole millimetres by side (0 left, 1 top, 2 right, 3 bottom); the default
    // margins unless given (the document gives the program's settings).
    void SetMarginSource(std::function<int(int)> source) { m_marginSource = std::move(source); }

    // Told before each page goes out (pages done so far, pages to print in all) and once
    // more when all are done; false stops the print-out before the next page.
    using PageProgress = std::function<bool(int done, int total)>;
    static constexpr int kCancelled = -2;

    // Lays out and prints the pages on printer (every page unless told). Returns the number
    // of pages of the print-out, -1 when the printer could not be started and kCancelled when
    // progress stopped it.
    int Print(CMiraDoc* doc, QPrinter* printer, const PageProgress& progress = {}, PrintPages pages = {});
    // The pages the print-out would have on printer's paper, without printing.
    int CountPages(CMiraDoc* doc, const QPrinter& printer);

    // Pages of the summary and of the unit found by the last page count.
    int GetSummaryPageCount() const { return m_summaryPages; }
    int GetUnitPageStart() const { return m_unitPageStart; }
    int GetUnitPageCount() const { return m_unitPageCount; }

private:
    bool IsUnitPrinted(CMiraDoc* doc) const;
    // Pages that write() fills when laid out from the top of a page on writer.
    static int MeasurePages(CPageWriter& writer, const std::function<void()>& write);

    BOOL m_unitsOnly = FALSE;
    BOOL m_unitTick = FALSE;
    PrintArea m_area; // the choices of the Print Area sheet
    QPointer<QWidget> m_dialogParent; // the document may outlive the window
    std::function<int(int)> m_marginSource;
    int m_summaryPages = 1;
    int m_unitPageStart = 1;
    int m_unitPageCount = 0;
    std::vector<int> m_unitPlan;
};
