#pragma once
#include <QPrintPreviewDialog>

class CMiraDoc;
class QPrintPreviewWidget;

// The print preview: the pages of the document's print job, laid out as they will print.
// Printing from here prints what the preview shows, without asking for the area again.
class CMiraPtrView : public QPrintPreviewDialog
{
    Q_OBJECT

public:
    CMiraPtrView(CMiraDoc& doc, QPrinter* printer, QWidget* parent = nullptr);

    QPrintPreviewWidget* PreviewWidget() const;
    // Pages of the last rendering.
    int GetPageCount() const { return m_pages; }

private:
    void Render(QPrinter* printer);

    CMiraDoc& m_doc;
    int m_pages = 0;
};
