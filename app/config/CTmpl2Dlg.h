#pragma once
#include "CTmplSaveDlg.h"

// Crossover templates (".q5x"), starting in the crossover-template folder.
class CTmpl2Dlg : public CTmplSaveDlg
{
    Q_OBJECT

public:
    explicit CTmpl2Dlg(const QString& fileName = {}, const QString& keyword = {}, const QString& comment = {},
                       QWidget* parent = nullptr);
};
