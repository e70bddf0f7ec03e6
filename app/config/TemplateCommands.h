#pragma once
#include "WinTypes.h"

class CDev0853;
class IAppSettings;
class QWidget;

// The template save commands: ask for file, keyword and comment, write the template and
// remember the folder chosen, whether the write went through or not (unit templates: the
// unit-template folder; crossover templates: the crossover-template folder, in settings unless
// null). A failed write is reported and leaves no half-written file.
BOOL SaveUnitTemplate(QWidget* parent, CDev0853& unit, IAppSettings* settings);
// type: the crossover element of the combination's first output.
BOOL SaveXoverTemplate(QWidget* parent, CDev0853& unit, int type, IAppSettings* settings);
