/*
 * Supplies the crossover window's plot: CreatePlot makes a CXoverGraphPlot on its first call and
 * forwards the plot's notifications as the notify signal. Later calls return that same plot.
 */
#include "CXoverGraphCtrl.h"

#include "CXoverGraphPlot.h"

CXoverGraphCtrl::CXoverGraphCtrl(QWidget* parent) : CEQCtrl(parent)
{
    setAcceptDrops(false);
}

CEQGraphPlot* CXoverGraphCtrl::CreatePlot()
{
    if (!m_plot) {
        m_plot = new CXoverGraphPlot;
        m_plot->SetNotify([this](int code, CGraphPoint* point) { emit notify(code, point); });
        m_plot->SetDialogParent(this);
        m_plot->Layout(this, {30, 8, width() - 16, height() - 16});
    }
    return m_plot;
}

CXoverGraphPlot* CXoverGraphCtrl::GetXoverPlot() const
{
    return static_cast<CXoverGraphPlot*>(m_plot);
}
