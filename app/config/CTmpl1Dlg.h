#pragma once
#include "CTmplSaveDlg.h"

// Unit templates (".q5c"), starting in the unit-template folder.
class CTmpl1Dlg : public CTmplSaveDlg
{
    Q_OBJECT

public:
    explicit CTmpl1Dlg(const QString& fileName = {}, const QString& keyword = {}, const QString& comment = {},
                       QWidget* parent = nullptr);
};
