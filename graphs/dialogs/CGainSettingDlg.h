#pragma once
// "Gain Setting": a band's gain, or a bound or step of a graph's value axis; the caller may give
// its own caption (title) and label. Its own caption reads the same in both languages, and so
// does the rest of it while that caption stands.
#include "CGraphValueDlg.h"

class CGainSettingDlg : public CGraphValueDlg {
    Q_OBJECT
public:
    explicit CGainSettingDlg(QWidget* parent = nullptr);

    QString label;

protected:
    void PrepareTexts() override;
};
