/*
 * Both save commands share one flow. Run shows the save dialog and converts its texts, the unit
 * writes the template, and a failed write is shown in a warning box. After that the chosen folder
 * is stored in settings, whatever the write's result.
 */
#include "TemplateCommands.h"

#include "CDev0853.h"
#include "CShiftJisText.h"
#include "CTmpl1Dlg.h"
#include "CTmpl2Dlg.h"
#include "IAppSettings.h"
#include "UiHelpers.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>

namespace {

bool Run(CTmplSaveDlg& dialog, QString* path, std::string* keyword, std::string* comment)
{
    // Cancel and an accepted dialog with an empty path both count as no choice, so nothing is
    // written and no folder is remembered.
    if (dialog.exec() != QDialog::Accepted || dialog.FilePath().isEmpty())
        return false;
    *path = dialog.FilePath();
    *keyword = CShiftJisText::FromUnicode(dialog.Keyword(), CTmplSaveDlg::kKeywordBytes);
    *comment = CShiftJisText::FromUnicode(dialog.Comment(), CTmplSaveDlg::kCommentBytes);
    return true;
}

void ReportWriteError(QWidget* parent, const QString& path, const CFileFailure& failure)
{
    QMessageBox::warning(parent, QGuiApplication::applicationDisplayName(),
                         QCoreApplication::translate("Templates", "The template could not be saved to %1.\n%2")
                             .arg(path, FileFailureText(failure)));
}

} // namespace

BOOL SaveUnitTemplate(QWidget* parent, CDev0853& unit, IAppSettings* settings)
{
    CTmpl1Dlg dialog(settings, QString(), QString(), QString(), parent);
    QString path;
    std::string keyword, comment;
    if (!Run(dialog, &path, &keyword, &comment))
        return FALSE;
    CFileFailure error;
    // The path reaches the unit in the file system's 8-bit encoding, as QFile::encodeName gives
    // it.
    const BOOL written = unit.WriteUnitTemplate(QFile::encodeName(path).toStdString(), keyword, comment, &error);
    if (!written)
        ReportWriteError(parent, path, error);
    // This comes after the error report, so the folder is remembered even when the write failed.
    if (settings)
        settings->SetTemplateDir(GetDirectoryOfPath(path, TRUE));
    return written;
}

BOOL SaveXoverTemplate(QWidget* parent, CDev0853& unit, int type, IAppSettings* settings)
{
    CTmpl2Dlg dialog(settings, QString(), QString(), QString(), parent);
    QString path;
    std::string keyword, comment;
    if (!Run(dialog, &path, &keyword, &comment))
        return FALSE;
    CFileFailure error;
    const BOOL written = unit.WriteXoverTemplate(QFile::encodeName(path).toStdString(), keyword, comment, type, &error);
    if (!written)
        ReportWriteError(parent, path, error);
    if (settings)
        settings->SetXoverTemplateDir(GetDirectoryOfPath(path, TRUE));
    return written;
}
