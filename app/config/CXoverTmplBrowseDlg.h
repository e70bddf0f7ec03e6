#pragma once
#include "CTmplBrowseDlg.h"

class IAppSettings;

// Picks a crossover template (".q5x") for a group of the required number of outputs.
class CXoverTmplBrowseDlg : public CTmplBrowseDlg
{
    Q_OBJECT

public:
    // Starts in the crossover-template folder kept in settings and keeps there the one the user
    // ends in (null: the current folder, kept nowhere).
    explicit CXoverTmplBrowseDlg(IAppSettings* settings, QWidget* parent = nullptr);

    void SetRequiredGroupSize(int size);

protected:
    bool IsUsable(int groupSize) const override { return groupSize == m_requiredGroupSize; }

private:
    int m_requiredGroupSize = 1;
};
