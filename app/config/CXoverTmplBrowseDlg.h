#pragma once
#include "CTmplBrowseDlg.h"

// Picks a crossover template (".q5x") for a group of the required number of outputs.
class CXoverTmplBrowseDlg : public CTmplBrowseDlg
{
    Q_OBJECT

public:
    explicit CXoverTmplBrowseDlg(QWidget* parent = nullptr);

    void SetRequiredGroupSize(int size);

protected:
    QString StoredFolder() const override;
    void StoreFolder(const QString& folder) const override;
    bool IsUsable(int groupSize) const override { return groupSize == m_requiredGroupSize; }

private:
    int m_requiredGroupSize = 1;
};
