#pragma once
#include "CTmplSaveDlg.h"

class IAppSettings;

// Crossover templates (".q5x"), starting in the crossover-template folder.
class CTmpl2Dlg : public CTmplSaveDlg
{
    Q_OBJECT

public:
    // Starts in the template folder kept in settings (null: the current folder).
    explicit CTmpl2Dlg(const IAppSettings* settings = nullptr, const QString& fileName = {},
                       const QString& keyword = {}, const QString& comment = {}, QWidget* parent = nullptr);
};
