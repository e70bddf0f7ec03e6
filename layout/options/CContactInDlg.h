#pragma once
#include "CContactDlg.h"

// "Contact Input settings".
class CContactInDlg : public CContactDlg
{
    Q_OBJECT

public:
    explicit CContactInDlg(QWidget* parent = nullptr);
    QMenu* BuildFunctionMenu(int row) override;
    void ChooseFunction(int row, int item) override;

protected:
    bool HasMemoryParameter(int function) const override { return function == 1; }
    bool HasContactParameter(int) const override { return false; }
    bool HasLineParameter(int function) const override { return function == 6; }
    bool HasSide(int function) const override { return function >= 2 && function <= 5; }
    QString FunctionText(int function) const override;
    void SyncPartner(int row) override;

private:
    // Volume Up needs the next row of the page for its Volume Down.
    bool VolumeAllowed(int row) const;
};
