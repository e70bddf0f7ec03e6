#pragma once
#include "CTmplBrowseDlg.h"

// Picks a unit template (".q5c") for a new unit.
class CUnitTmplBrowseDlg : public CTmplBrowseDlg
{
    Q_OBJECT

public:
    explicit CUnitTmplBrowseDlg(QWidget* parent = nullptr);

protected:
    QString StoredFolder() const override;
    void StoreFolder(const QString& folder) const override;
    bool IsUsable(int) const override { return true; }
};
