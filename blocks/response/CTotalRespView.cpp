#include "CTotalRespView.h"

#include "BlockViews.h"
#include "CColorSwatchButton.h"
#include "CCurveSet.h"
#include "CGraphPoint.h"
#include "CResponseGraph.h"
#include "CResponseGraphWnd.h"
#include "CScaleDlg.h"
#include "CTotalRespCurveGroup.h"
#include "CTotalRespMan.h"
#include "ResponseViewSupport.h"
#include "UserMessages.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

CTotalRespView::CTotalRespView(QWidget* parent) : CBlockView(parent)
{
    m_total = dynamic_cast<CTotalRespMan*>(GetManager());
    auto* form = new QWidget(this);
    ApplyEditorColours(form);
    auto* layout = new QVBoxLayout(form);
    auto* buttons = new QHBoxLayout;
    m_type = new QPushButton(form);
    m_type->setObjectName("1257");
    m_scale = new QPushButton(tr("&Scale..."), form);
    m_scale->setObjectName("1256");
    buttons->addWidget(m_type);
    buttons->addWidget(m_scale);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    for (int i = 0; i < 2; ++i) {
        m_graphs[i] = new CResponseGraphWnd(m_total, i, form);
        m_graphs[i]->setObjectName(QString::number(1235 + i));
        layout->addWidget(m_graphs[i], 1);
    }
    auto* rows = new QGridLayout;
    for (int row = 0; row < kRows; ++row) {
        m_labels[row] = new QLabel(tr("Out %1").arg(row + 1), form);
        m_labels[row]->setObjectName(QString::number(2456 + row));
        m_labels[row]->setMinimumWidth(70);
        m_sources[row] = new QPushButton(tr("Off"), form);
        m_sources[row]->setObjectName(QString::number(2600 + row));
        m_swatches[row] = new CColorSwatchButton(form);
        m_swatches[row]->setObjectName(QString::number(2610 + row));
        m_swatches[row]->setMinimumSize(40, 20);
        rows->addWidget(m_labels[row], 0, row);
        rows->addWidget(m_sources[row], 1, row);
        rows->addWidget(m_swatches[row], 2, row);
        connect(m_sources[row], &QPushButton::clicked, this, [this, row] { OpenSourceMenu(row); });
        connect(m_swatches[row], &QPushButton::clicked, this, [this, row] { PickColour(row); });
    }
    layout->addLayout(rows);
    setWidget(form);
    connect(m_type, &QPushButton::clicked, this, [this] { OpenTypeMenu(); });
    connect(m_scale, &QPushButton::clicked, this, [this] {
        if (!m_total)
            return;
        QDialog* dialog = m_total->IsDualDisplay() ? static_cast<QDialog*>(new CResponseScaleDlg(m_total, this))
                                                   : new CScaleDlg(m_total, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
}

void CTotalRespView::OnManagerDestroyed()
{
    for (CResponseGraphWnd* graph : m_graphs)
        graph->GetGraph()->Forget();
    m_total = nullptr;
    CBlockView::OnManagerDestroyed();
}

void CTotalRespView::OnInitialUpdate()
{
    if (!m_total)
        return;
    const int outputs = m_total->GetOutputCount();
    for (int row = 0; row < kRows; ++row) {
        const bool exists = row < outputs;
        m_labels[row]->setVisible(exists);
        m_sources[row]->setVisible(exists);
        m_swatches[row]->setVisible(exists);
        if (!exists)
            continue;
        if (m_total->GetSource(row) == CTotalRespMan::kNoSource)
            m_total->SetShowOutput(row, FALSE);
        ShowSourceText(row);
        ShowSwatch(row);
    }
    ShowNames();
    m_type->setText(DisplayKindText(m_total));
    LayoutGraphs();
    for (CResponseGraphWnd* graph : m_graphs)
        graph->GetGraph()->Refresh();
}

void CTotalRespView::ShowNames()
{
    for (int row = 0; m_total && row < m_total->GetOutputCount() && row < kRows; ++row)
        m_labels[row]->setText(
            FitText(m_labels[row], QString::fromStdString(m_total->GetOutputNameText(row)), m_labels[row]->width()));
}

void CTotalRespView::ShowSwatch(int row)
{
    if (m_total)
        m_swatches[row]->SetColor(ColourOf(m_total->GetOutputColour(row)));
}

void CTotalRespView::ShowSourceText(int row)
{
    if (!m_total)
        return;
    const bool fed = m_total->GetRoutedInputs(row) != -1 || m_total->GetMicBusInputs(row) != -1;
    m_sources[row]->setEnabled(fed);
    const int source = m_total->GetSource(row);
    const bool shown = m_total->GetShowOutput(row) != FALSE;
    QString text = tr("Off");
    if (fed && shown && source >= 0 && source < CTotalRespMan::kMaxInputs)
        text = tr("Input %1").arg(source + 1);
    else if (fed && shown && source >= CTotalRespMan::kMaxInputs)
        text = tr("Input %1 - Mic Bus").arg(m_total->GetMicBusSource(row) + 1);
    m_sources[row]->setText(text);
}

void CTotalRespView::LayoutGraphs()
{
    m_graphs[1]->setVisible(m_total && m_total->IsDualDisplay());
}

QMenu* CTotalRespView::OpenTypeMenu()
{
    QMenu* menu = BuildDisplayKindMenu(m_total, this, [this](int id) { OnDisplayCommand(id); });
    menu->popup(m_type->mapToGlobal(m_type->rect().bottomLeft()));
    return menu;
}

void CTotalRespView::OnDisplayCommand(int id)
{
    if (!m_total)
        return;
    ApplyDisplayCommand(m_total, id);
    LayoutGraphs();
    m_type->setText(DisplayKindText(m_total));
}

QMenu* CTotalRespView::OpenSourceMenu(int row)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (!m_total)
        return menu;
    const int source = m_total->GetShowOutput(row) ? m_total->GetSource(row) : CTotalRespMan::kNoSource;
    auto add = [&](const QString& text, int id, bool enabled) {
        QAction* action = menu->addAction(text);
        action->setData(id);
        action->setEnabled(enabled);
        action->setCheckable(true);
        action->setChecked(id == (source == CTotalRespMan::kNoSource ? ID_SOURCE_OFF : ID_SOURCE_INPUT + source));
        connect(action, &QAction::triggered, this, [this, row, id] { OnSourceCommand(row, id); });
    };
    add(tr("&Off"), ID_SOURCE_OFF, true);
    const int inputs = m_total->GetInputCount();
    if (const int routed = m_total->GetRoutedInputs(row); routed != -1)
        for (int n = 0; n < inputs; ++n)
            add(tr("Input &%1").arg(n + 1), ID_SOURCE_INPUT + n,
                (routed & (1 << n)) != 0 && !m_total->IsLinkedCrosspoint(n, row));
    if (const int micBus = m_total->GetMicBusInputs(row); micBus != -1)
        for (int n = 0; n < inputs; ++n)
            add(tr("Input %1 - Mic Bus").arg(n + 1), ID_SOURCE_MICBUS + n, (micBus & (1 << n)) != 0);
    menu->popup(m_sources[row]->mapToGlobal(m_sources[row]->rect().bottomLeft()));
    return menu;
}

void CTotalRespView::OnSourceCommand(int row, int id)
{
    if (!m_total || row < 0 || row >= m_total->GetOutputCount())
        return;
    if (id == ID_SOURCE_OFF) {
        if (m_total->GetShowOutput(row))
            m_total->SetShowOutput(row, FALSE);
    } else if (id >= ID_SOURCE_INPUT && id < ID_SOURCE_INPUT + 2 * CTotalRespMan::kMaxInputs) {
        if (m_total->GetSource(row) != CTotalRespMan::kNoSource)
            m_total->DropOutput(row);
        m_total->SetSource(id - ID_SOURCE_INPUT, row);
        m_total->SetShowOutput(row, TRUE);
    }
    ShowSourceText(row);
    for (CResponseGraphWnd* graph : m_graphs)
        graph->update();
}

void CTotalRespView::PickColour(int row)
{
    if (!m_total)
        return;
    PickRowColour(this, m_total->GetOutputColour(row), [this, row](COLORREF colour) {
        if (m_total && m_total->SetOutputColour(row, colour))
            ShowSwatch(row);
    });
}

std::intptr_t CTotalRespView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (!m_total)
        return CBlockView::OnMessage(message, wParam, lParam);
    switch (message) {
    case UM_PARAMETERSCHANGED:
        m_total->DropUnroutedPaths();
        for (int row = 0; row < m_total->GetOutputCount() && row < kRows; ++row)
            ShowSourceText(row);
        return 0;
    case UM_CURVECOLORCHANGED:
        if (wParam < static_cast<std::uintptr_t>(kRows) && static_cast<int>(wParam) < m_total->GetOutputCount())
            ShowSwatch(static_cast<int>(wParam));
        for (CResponseGraphWnd* graph : m_graphs)
            graph->update();
        return 0;
    case UM_NAMECHANGED:
        if (static_cast<std::intptr_t>(wParam) < 20)
            ShowNames();
        return 0;
    case UM_LINKCHANGED:
    case UM_GROUPCHANGED:
        for (int output = 0; output < m_total->GetOutputCount(); ++output)
            if (CTotalRespCurveGroup* path = m_total->GetPath(output)) {
                for (int p = 0; p < path->GetPointCount(); ++p)
                    path->GetPoint(p)->Refresh(-1);
                path->RecalcResponse();
                path->InvalidateGraphs();
            }
        return 0;
    default: return CBlockView::OnMessage(message, wParam, lParam);
    }
}
