#pragma once
#include <QProgressDialog>

// The window shown while a print-out goes to the printer or a file: "Page n of N" and Cancel.
// It keeps the main window answering: between pages the waiting events (repaints, timers,
// the link) are handled, while the main window takes no input.
class CPrintingDlg : public QProgressDialog
{
    Q_OBJECT

public:
    explicit CPrintingDlg(QWidget* parent);

    // The print job's progress hook: shows the page about to go out; false once the user
    // has pressed Cancel.
    bool OnPage(int done, int total);
};
