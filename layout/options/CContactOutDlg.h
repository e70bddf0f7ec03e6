/*
 * Output flavour of the contact dialog. Besides the menu and the choice, it tells the base class
 * which function codes carry a parameter: 2 a memory, 4 a contact input, 5 a line input, and 3 a
 * side.
 */
#pragma once
#include "CContactDlg.h"

// "Contact Output settings".
class CContactOutDlg : public CContactDlg
{
    Q_OBJECT

public:
    explicit CContactOutDlg(QWidget* parent = nullptr);
    QMenu* BuildFunctionMenu(int row) override;
    void ChooseFunction(int row, int item) override;

protected:
    bool HasMemoryParameter(int function) const override { return function == 2; }
    bool HasContactParameter(int function) const override { return function == 4; }
    bool HasLineParameter(int function) const override { return function == 5; }
    bool HasSide(int function) const override { return function == 3; }
    QString FunctionText(int function) const override;
};
