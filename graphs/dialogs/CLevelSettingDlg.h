#pragma once
// "Level Setting": a level in dB (a matrix crosspoint, the amplitude calibration of a response
// graph); the caller may give its own caption and label.
#include "CGraphValueDlg.h"

class CLevelSettingDlg : public CGraphValueDlg
{
    Q_OBJECT
public:
    explicit CLevelSettingDlg(QWidget* parent = nullptr);

    QString label;
    QString caption;

protected:
    void PrepareTexts() override;
};
