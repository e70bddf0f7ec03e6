#pragma once
#include "CTmplSaveDlg.h"

class IAppSettings;

// Unit templates (".q5c"), starting in the unit-template folder.
class CTmpl1Dlg : public CTmplSaveDlg
{
    Q_OBJECT

public:
    // Starts in the template folder kept in settings (null: the current folder).
    explicit CTmpl1Dlg(const IAppSettings* settings = nullptr, const QString& fileName = {},
                       const QString& keyword = {}, const QString& comment = {}, QWidget* parent = nullptr);
};
