#include "CGraphValueDlg.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QShowEvent>

CGraphValueDlg::CGraphValueDlg(QWidget* parent, const QString& caption, const QString& labelText)
    : CValueDlg(parent, caption, labelText)
{
}

void CGraphValueDlg::PrepareTexts()
{
    if (!title.isEmpty())
        setWindowTitle(title);
}

void CGraphValueDlg::showEvent(QShowEvent* event)
{
    PrepareTexts();
    SetValue(value);
    GetEdit()->setFocus();
    CValueDlg::showEvent(event);
}

void CGraphValueDlg::ShowRefusal(const QString& text)
{
    // The framework's message, under the program's name; shown without blocking the caller, the
    // dialog stays open for a correction.
    auto* box = new QMessageBox(QMessageBox::Warning, QCoreApplication::applicationName(), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
