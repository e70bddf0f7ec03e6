#include "CPrintingDlg.h"

#include "CWaitLoopScope.h"

#include <algorithm>

CPrintingDlg::CPrintingDlg(QWidget* parent) : QProgressDialog(parent)
{
    setObjectName(QStringLiteral("PrintingDialog"));
    setWindowTitle(tr("Printing"));
    setCancelButtonText(tr("Cancel"));
    setWindowModality(Qt::WindowModal);
    // Shown from the first page on and closed by its owner, not by reaching the end.
    setMinimumDuration(0);
    setAutoReset(false);
    setAutoClose(false);
}

bool CPrintingDlg::OnPage(int done, int total)
{
    setMaximum(std::max(total, 1));
    setLabelText(tr("Page %1 of %2").arg(std::min(done + 1, total)).arg(total));
    setValue(done);
    if (!isVisible())
        show();
    CWaitLoopScope::PumpMessages();
    return !wasCanceled();
}
