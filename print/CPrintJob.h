#pragma once
#include "PrintTypes.h"

class IPrintSurface;
class IUnitDocument;

// A print job as the page writer and the views see it. The base versions do nothing and
// answer 0; the document's print job is the implementation.
class CPrintJob
{
public:
    virtual ~CPrintJob() = default;
    // Lets the user choose what to print; FALSE cancels the print.
    virtual BOOL SelectArea(BOOL /*ask*/) { return FALSE; }
    // Prints page info->m_nCurPage.
    virtual BOOL PrintPage(IUnitDocument*, IPrintSurface*, CPrintInfo*) { return FALSE; }
    virtual int GetPageCount(IUnitDocument*, IPrintSurface*, CPrintInfo*) { return 0; }
    // Page margins in 0.1 mm; top and bottom as negative numbers.
    virtual void GetMargins(PrintRect* margins) { *margins = PrintRect{}; }
    // 1 for each of memories 1-16 that is to be printed.
    virtual void GetMemorySelection(int ticks[16])
    {
        for (int i = 0; i < 16; ++i)
            ticks[i] = 0;
    }
    virtual BOOL IsSelectedMemoriesOnly() { return FALSE; }
};
