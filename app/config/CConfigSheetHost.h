#pragma once
#include "IConfigSheetHost.h"

#include <QObject>

class QWidget;

// The configuration sheet as the user sees it: modal over the main window, failures in a
// message box.
class CConfigSheetHost : public QObject, public IConfigSheetHost
{
    Q_OBJECT

public:
    explicit CConfigSheetHost(QWidget* window);

    int RunSheet(CConfigSheet& sheet) override;
    void ShowError(const QString& text) override;

private:
    QWidget* m_window;
};
