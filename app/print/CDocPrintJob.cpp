#include "CDocPrintJob.h"

#include "CDev0853.h"
#include "CMiraDoc.h"
#include "CPageWriter.h"
#include "CPainterSurface.h"
#include "CPrintSheet.h"
#include "CUnitPrintOut.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cstdlib>
#include <limits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// How far above the page a measuring layout starts: far enough that no print-out reaches
// the bottom of the body, so the whole of it is laid out with output on.
constexpr int kMeasurePages = 2000;
constexpr int kDefaultMargin = 12;

// Qt's PDF writer compresses every page through a pair of 10 MB buffers. glibc raises its own
// thresholds to the largest block freed, but its trim limit (twice that) is below what the pair
// leaves free at the top of the heap, so every page handed the memory back to the kernel and
// faulted it in again: a fifth of the job. Keep blocks of that size at hand instead; glibc's
// own heuristic ends at the same mmap threshold for blocks of 32 MB.
void KeepPageBuffersAtHand()
{
#if defined(__GLIBC__)
    static const bool set = [] {
        constexpr int kLargestPooledBlock = 32 << 20;
        mallopt(M_MMAP_THRESHOLD, kLargestPooledBlock);
        mallopt(M_TRIM_THRESHOLD, 2 * kLargestPooledBlock);
        return true;
    }();
    (void)set;
#endif
}

} // namespace

CDocPrintJob::CDocPrintJob()
{
    m_marginSource = [](int) { return kDefaultMargin; };
}

BOOL CDocPrintJob::SelectArea(BOOL ask)
{
    if (!ask)
        return FALSE;
    CPrintSheet sheet(m_dialogParent);
    if (sheet.exec() != QDialog::Accepted)
        return FALSE;
    m_unitsOnly = FALSE;
    m_unitTick = FALSE;
    m_area = sheet.GetArea();
    return TRUE;
}

void CDocPrintJob::GetMargins(PrintRect* margins)
{
    margins->left = m_marginSource(0) * 10;
    margins->top = -m_marginSource(1) * 10;
    margins->right = m_marginSource(2) * 10;
    margins->bottom = -m_marginSource(3) * 10;
}

void CDocPrintJob::GetMemorySelection(int ticks[16])
{
    for (int i = 0; i < Layout0853::kMemories; ++i)
        ticks[i] = m_area.memoryTicks[i] ? 1 : 0;
}

bool CDocPrintJob::IsUnitPrinted(CMiraDoc* doc) const
{
    return dynamic_cast<CDev0853*>(doc->GetUnit()) && (!m_unitsOnly || m_unitTick);
}

int CDocPrintJob::MeasurePages(CPageWriter& writer, const std::function<void()>& write)
{
    const PrintRect& body = writer.GetBody();
    const int height = body.top - body.bottom;
    if (height <= 0)
        return 1;
    // However tall a page the margins make, the start stays within reach of an int.
    const int pagesAbove = std::clamp((std::numeric_limits<int>::max() / 2 - std::abs(body.top)) / height - 1, 1, kMeasurePages);
    const int start = body.top + pagesAbove * height;
    writer.SetPos(body.left, start);
    write();
    const int used = start - writer.GetY();
    return std::max(1, (used + height - 1) / height);
}

int CDocPrintJob::GetPageCount(IUnitDocument* document, IPrintSurface* surface, CPrintInfo*)
{
    auto* doc = dynamic_cast<CMiraDoc*>(document);
    if (!doc)
        return 0;
    PrintRect margins;
    GetMargins(&margins);
    {
        CPageWriter writer(this, surface, nullptr, &margins, m_area.skipDefaults);
        m_summaryPages = MeasurePages(writer, [&] { doc->PrintSummary(&writer); });
    }
    m_unitPageStart = m_summaryPages;
    m_unitPageCount = 0;
    m_unitPlan.clear();
    if (IsUnitPrinted(doc)) {
        CPageWriter writer(this, surface, nullptr, &margins, m_area.skipDefaults);
        if (writer.GetLinesPerPage() > 0) {
            CUnitPrintOut unit(*static_cast<CDev0853*>(doc->GetUnit()));
            unit.GetPrintSize(&writer);
            // The unit's pages are its plan's; a print-out that runs past its plan gets the
            // pages it needs, so that nothing of it is cut.
            const int laidOut = MeasurePages(writer, [&] { unit.Print(&writer); });
            m_unitPageCount = std::max(unit.GetPageCount(), laidOut);
            m_unitPlan = unit.GetSectionPages();
        }
    }
    return m_summaryPages + m_unitPageCount;
}

BOOL CDocPrintJob::PrintPage(IUnitDocument* document, IPrintSurface* surface, CPrintInfo* info)
{
    auto* doc = dynamic_cast<CMiraDoc*>(document);
    if (!doc)
        return FALSE;
    PrintRect margins;
    GetMargins(&margins);
    const int page = static_cast<int>(info->m_nCurPage);
    // Each part gets a writer of its own, one after the other: a writer puts the surface's
    // font and pen back when it ends.
    PrintRect body;
    {
        CPageWriter writer(this, surface, info, &margins, m_area.skipDefaults);
        body = writer.GetBody();
        if (body.top - body.bottom > 0) {
            // The body and one unit below it, so the bottom border of the last line shows.
            const PrintRect clip{body.left, body.top, body.right, body.bottom - 1};
            surface->SetClip(&clip);
            writer.SetPos(body.left, body.top + (page - 1) * (body.top - body.bottom));
            doc->PrintSummary(&writer);
        }
    }
    const int height = body.top - body.bottom;
    const int start = m_unitPageStart;
    if (height > 0 && IsUnitPrinted(doc) && start <= page - 1 && page - 1 < start + m_unitPageCount) {
        CPageWriter writer(this, surface, info, &margins, m_area.skipDefaults);
        writer.SetPos(body.left, body.top + (page - start - 1) * height);
        CUnitPrintOut unit(*static_cast<CDev0853*>(doc->GetUnit()));
        unit.SetPlan(m_unitPlan);
        unit.Print(&writer);
    }
    surface->SetClip(nullptr);
    CPageWriter footer(this, surface, info, &margins, m_area.skipDefaults);
    footer.PrintPageNumber();
    return TRUE;
}

int CDocPrintJob::Print(CMiraDoc* doc, QPrinter* printer, const PageProgress& progress, PrintPages pages)
{
    // Margins are measured from the paper's edges, so the painter gets the whole sheet.
    printer->setFullPage(true);
    KeepPageBuffersAtHand();
    QPainter painter;
    if (!painter.begin(printer))
        return -1;
    CPainterSurface surface(&painter);
    const int count = GetPageCount(doc, &surface, nullptr);
    const int first = std::max(1, pages.first);
    const int last = std::min(count, pages.last);
    CPrintInfo info;
    info.m_rectDraw = PrintRect{0, 0, surface.GetPrintableWidth(), -surface.GetPrintableHeight()};
    const int total = std::max(0, last - first + 1);
    for (int page = first; page <= last; ++page) {
        if (progress && !progress(page - first, total)) {
            printer->abort();
            painter.end();
            return kCancelled;
        }
        if (page > first)
            printer->newPage();
        info.m_nCurPage = static_cast<unsigned>(page);
        PrintPage(doc, &surface, &info);
    }
    if (progress)
        progress(total, total);
    painter.end();
    return count;
}

int CDocPrintJob::CountPages(CMiraDoc* doc, const QPrinter& printer)
{
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter measure(&sink);
    measure.setResolution(printer.resolution());
    measure.setPageLayout(printer.pageLayout());
    measure.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&measure))
        return 0;
    CPainterSurface surface(&painter);
    const int pages = GetPageCount(doc, &surface, nullptr);
    painter.end();
    return pages;
}
