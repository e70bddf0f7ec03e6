/*
 * Opens each graph value dialog by running PrepareTexts, then showing value selected in the edit,
 * which takes focus. Refusals go to a warning box titled with the application's name rather than
 * under the edit.
 */
#include "CGraphValueDlg.h"

#include "OnFirstShow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

CGraphValueDlg::CGraphValueDlg(QWidget* parent, const QString& caption, const QString& labelText)
    : CValueDlg(parent, caption, labelText)
{
    // Deferred to the first show so that the value and title a caller sets after construction are
    // the ones that appear.
    OnFirstShow(this, [this] { ShowValue(); });
}

void CGraphValueDlg::PrepareTexts()
{
    if (!title.isEmpty())
        setWindowTitle(title);
}

void CGraphValueDlg::ButtonsAsOwnCaption()
{
    if (title.isEmpty())
        SetButtonTexts(tr("OK", "as its own caption"), tr("Cancel", "as its own caption"));
}

void CGraphValueDlg::ShowValue()
{
    PrepareTexts();
    SetValue(value);
    GetEdit()->setFocus();
}

void CGraphValueDlg::ShowRefusal(const QString& text)
{
    // The framework's message, under the program's name; shown without blocking the caller, the
    // dialog stays open for a correction.
    auto* box = new QMessageBox(QMessageBox::Warning, QCoreApplication::applicationName(), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
