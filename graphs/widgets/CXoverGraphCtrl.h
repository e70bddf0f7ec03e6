#pragma once
// The crossover graph window: the equaliser graph window with a crossover plot, without the
// point bar's drop.
#include "CEQCtrl.h"

class CXoverGraphPlot;

class CXoverGraphCtrl : public CEQCtrl {
public:
    explicit CXoverGraphCtrl(QWidget* parent = nullptr);

    CEQGraphPlot* CreatePlot() override;
    CXoverGraphPlot* GetXoverPlot() const;
    bool CanAcceptDrop(const QMimeData*) const override { return false; }
};
