#pragma once
// What the editors' value dialogs say when they refuse a text.
#include <QDialog>
#include <QMessageBox>
#include <QString>

// The text of the message box a refusal opened over the dialog, which closes it; empty when the
// dialog opened none.
inline QString TakeRefusal(QDialog* dialog)
{
    auto* box = dialog ? dialog->findChild<QMessageBox*>() : nullptr;
    if (!box)
        return QString();
    const QString text = box->text();
    delete box;
    return text;
}
