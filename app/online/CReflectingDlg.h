#pragma once
#include <QDialog>

// The small window shown while changes made on the unit's front panel are copied into the
// program. No buttons and no close box: it goes when the copy is done.
class CReflectingDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CReflectingDlg(QWidget* parent = nullptr);

    // Shows the window centred over its parent without blocking.
    void ShowCentred();
};
