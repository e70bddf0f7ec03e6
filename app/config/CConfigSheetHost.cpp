/*
 * Shows a configuration sheet as a dialog over the host's window and runs it modally, and reports
 * errors in a warning box titled with the application's display name.
 */
#include "CConfigSheetHost.h"

#include "CConfigSheet.h"
#include "UiHelpers.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QWidget>

CConfigSheetHost::CConfigSheetHost(QWidget* window) : QObject(window), m_window(window) {}

int CConfigSheetHost::RunSheet(CConfigSheet& sheet)
{
    sheet.setParent(m_window, sheet.windowFlags() | Qt::Dialog);
    return sheet.DoModal();
}

void CConfigSheetHost::ShowError(const QString& text)
{
    QMessageBox::warning(MessageBoxParent(m_window), QGuiApplication::applicationDisplayName(), text);
}
