#pragma once
#include <QDialog>

// "Now disconnecting...": no buttons; it goes when the link is closed.
class CDisconnectingDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CDisconnectingDlg(QWidget* parent = nullptr);
};
