/*
 * Builds a modeless window holding one centred line of text and shows it over its parent without
 * waiting.
 */
#include "CReflectingDlg.h"

#include <QLabel>
#include <QVBoxLayout>

CReflectingDlg::CReflectingDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(tr("Communication"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(tr("Now reflecting Q-530 update"), this);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    layout->setContentsMargins(24, 18, 24, 18);
}

void CReflectingDlg::ShowCentred()
{
    adjustSize();
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    show();
}
