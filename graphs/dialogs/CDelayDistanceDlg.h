#pragma once
// "Delay": a delay as a distance; the label names the distance unit and is always written, so
// an empty label leaves the label empty.
#include "CGraphValueDlg.h"

class CDelayDistanceDlg : public CGraphValueDlg
{
    Q_OBJECT
public:
    explicit CDelayDistanceDlg(QWidget* parent = nullptr);

    QString label;

    // "Distance (meters)", "Distance (inches)" or "Distance (feet)" for unit 0, 1 or 2.
    static QString LabelFor(int unit);

protected:
    void PrepareTexts() override;
};
