#pragma once
#include <QPrintPreviewDialog>

class CMiraDoc;
class IAppSettings;
class QPrintPreviewWidget;

// The print preview: the pages of the document's print job, laid out as they will print.
// Its Print closes the preview and leaves the printing to the program's print command,
// which then does not ask for the area again. It shows one page or two side by side as the
// user last left it (settings null: one).
class CMiraPtrView : public QPrintPreviewDialog
{
    Q_OBJECT

public:
    CMiraPtrView(CMiraDoc& doc, QPrinter* printer, IAppSettings* settings = nullptr, QWidget* parent = nullptr);

    void done(int result) override;

    QPrintPreviewWidget* PreviewWidget() const;
    // Whether the preview was closed by its Print.
    bool IsPrintChosen() const { return m_printChosen; }
    // Pages of the last rendering.
    int GetPageCount() const { return m_pages; }

private:
    void TakeOverPrintAction();
    QAction* ModeAction(const char* name) const;
    void OnPreviewPrint();
    void Render(QPrinter* printer);

    CMiraDoc& m_doc;
    IAppSettings* m_settings;
    bool m_printChosen = false;
    int m_pages = 0;
};
