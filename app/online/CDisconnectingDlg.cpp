/*
 * Builds a non-modal window with a title bar and a centred "Now disconnecting..." text, and
 * nothing else.
 */
#include "CDisconnectingDlg.h"

#include <QLabel>
#include <QVBoxLayout>

// CustomizeWindowHint with only WindowTitleHint keeps the title bar but leaves out the system menu
// and the close button.
CDisconnectingDlg::CDisconnectingDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(tr("Communication"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(tr("Now disconnecting..."), this);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    layout->setContentsMargins(24, 18, 24, 18);
}
