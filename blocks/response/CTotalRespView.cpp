/*
 * The output response page: one column per output, up to kRows, with a name label, a source button
 * and a colour swatch, placed above the graphs the base view draws. The constructor builds every
 * column. OnInitialUpdate shows only as many columns as the manager (CTotalRespMan) has outputs
 * and fills them. A source button opens a menu, and OnSourceCommand passes the choice to the
 * manager as the output's source and shown flag; the button text and the graphs are then redrawn.
 * OnMessage answers the manager's parameter, name, link and group changes. Each label keeps its
 * whole name in m_labelTexts and is cut again to its width on every resize.
 */
#include "CTotalRespView.h"

#include "CColorSwatchButton.h"
#include "CCurveSet.h"
#include "CFormTabOrder.h"
#include "CGraphPoint.h"
#include "CResponseGraph.h"
#include "CResponseGraphWnd.h"
#include "CScaleDlg.h"
#include "CShiftJisText.h"
#include "CTotalRespCurveGroup.h"
#include "CTotalRespMan.h"
#include "FitTextToWidth.h"
#include "ResponseViewSupport.h"
#include "UserMessages.h"

#include <QColorDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

// Every widget is parented to Form() and placed in a grid of three rows (label, source, swatch) by
// kRows columns, one column per output.
CTotalRespView::CTotalRespView(QWidget* parent) : CResponseViewBase(parent)
{
    auto* rows = new QGridLayout;
    for (int row = 0; row < kRows; ++row) {
        m_labelTexts[row] = tr("Out %1").arg(row + 1);
        m_labels[row] = new QLabel(m_labelTexts[row], Form());
        // The object name is the same number as the label's tab stop below, 2456 plus the row; the
        // source buttons use 2600 plus the row in the same way.
        m_labels[row]->setObjectName(QString::number(2456 + row));
        // The labels share the page's width, whatever their names: a name is cut again to each
        // width its label takes.
        m_labels[row]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The view watches the label's resizes so that eventFilter can cut the name again to the
        // new width.
        m_labels[row]->installEventFilter(this);
        m_sources[row] = new QPushButton(tr("Off"), Form());
        m_sources[row]->setObjectName(QString::number(2600 + row));
        rows->addWidget(m_labels[row], 0, row);
        rows->addWidget(m_sources[row], 1, row);
        rows->addWidget(AddSwatch(row, Form()), 2, row);
        // Equal stretch gives each output column the same share of the page.
        rows->setColumnStretch(row, 1);
        // The row is captured by value, so each button opens the menu of its own column.
        connect(m_sources[row], &QPushButton::clicked, this, [this, row] { OpenSourceMenu(row); });
    }
    Rows()->addLayout(rows);
    // The buttons, the rows' labels, their sources, then their colours, as the template lists
    // them (its rows beyond the eighth are never shown).
    std::vector<CTabStop> stops = {{1257, GetTypeButton()}, {1256, GetScaleButton()}};
    for (int row = 0; row < kRows; ++row)
        stops.push_back({2456 + row, m_labels[row]});
    for (int row = 0; row < kRows; ++row)
        stops.push_back({2600 + row, m_sources[row]});
    for (int row = 0; row < kRows; ++row)
        stops.push_back({2610 + row, Swatch(row)});
    CFormTabOrder::Set(Form(), stops);
}

// Callers that check the result return early when there is no manager.
CTotalRespMan* CTotalRespView::Total() const
{
    return GetManagerAs<CTotalRespMan>();
}

// Columns at or past the manager's output count are hidden. With 6 outputs, for example, columns 6
// and 7 are hidden and the loop skips them.
void CTotalRespView::OnInitialUpdate()
{
    CTotalRespMan* total = Total();
    if (!total)
        return;
    const int outputs = total->GetOutputCount();
    for (int row = 0; row < kRows; ++row) {
        const bool exists = row < outputs;
        m_labels[row]->setVisible(exists);
        m_sources[row]->setVisible(exists);
        Swatch(row)->setVisible(exists);
        if (!exists)
            continue;
        // An output with a source is shown, under its name; one without keeps its label.
        if (total->GetSource(row) == CTotalRespMan::kNoSource) {
            // An output with no source is marked not shown, so its button reads "Off".
            total->SetShowOutput(row, FALSE);
        } else {
            ShowName(row);
            total->SetShowOutput(row, TRUE);
        }
        // The button text is written after the shown flag is set, because ShowSourceText reads
        // that flag.
        ShowSourceText(row);
        ShowSwatch(row);
    }
    ShowGraphs();
}

// Each row's colour is the colour the manager keeps for the output of the same index.
COLORREF CTotalRespView::RowColour(int row) const
{
    return Total()->GetOutputColour(row);
}

bool CTotalRespView::SetRowColour(int row, COLORREF colour)
{
    return Total()->SetOutputColour(row, colour) != FALSE;
}

int CTotalRespView::RowOfCurve(int curve) const
{
    // Curves and rows share their index. Curve 9 gives -1 because it is past kRows, and curve 3
    // also gives -1 when there are only 2 outputs.
    return curve >= 0 && curve < kRows && curve < Total()->GetOutputCount() ? curve : -1;
}

void CTotalRespView::ShowName(int row)
{
    // The Shift JIS name from the manager is kept whole in Unicode, and only the shown copy is
    // cut.
    m_labelTexts[row] = CShiftJisText::ToUnicode(Total()->GetOutputNameText(row));
    ShowLabel(row);
}

void CTotalRespView::ShowLabel(int row)
{
    // The text is cut with the label's own font metrics to the width the label has now.
    m_labels[row]->setText(FitTextToWidth(QFontMetrics(m_labels[row]->font()), m_labels[row]->width(), m_labelTexts[row]));
}

bool CTotalRespView::eventFilter(QObject* watched, QEvent* event)
{
    // A resize of a label cuts only that label's text again, and every event still goes on to the
    // base filter.
    if (event->type() == QEvent::Resize)
        for (int row = 0; row < kRows; ++row)
            if (watched == m_labels[row])
                ShowLabel(row);
    return CResponseViewBase::eventFilter(watched, event);
}

void CTotalRespView::ShowNames()
{
    CTotalRespMan* total = Total();
    // The loop stops at the smaller of the output count and kRows. A missing manager shows
    // nothing.
    for (int row = 0; total && row < total->GetOutputCount() && row < kRows; ++row)
        ShowName(row);
}

void CTotalRespView::ShowSourceText(int row)
{
    CTotalRespMan* total = Total();
    if (!total)
        return;
    // An output is fed when either routing mask is not -1. The same -1 leaves the menu without
    // that group of entries. A button with no feed at all is disabled.
    const bool fed = total->GetRoutedInputs(row) != -1 || total->GetMicBusInputs(row) != -1;
    m_sources[row]->setEnabled(fed);
    const int source = total->GetSource(row);
    const bool shown = total->GetShowOutput(row) != FALSE;
    QString text = tr("Off");
    // Sources below kMaxInputs are direct inputs, so source 3 reads "Input 4". Higher sources are
    // on the mic bus, and that text takes its number from GetMicBusSource rather than from the
    // source.
    if (fed && shown && source >= 0 && source < CTotalRespMan::kMaxInputs)
        text = tr("Input %1").arg(source + 1);
    else if (fed && shown && source >= CTotalRespMan::kMaxInputs)
        text = tr("Input %1 - Mic Bus").arg(total->GetMicBusSource(row) + 1);
    m_sources[row]->setText(text);
    // Only the current text is given, so the button's minimum width follows what it shows now.
    NarrowButtonToTexts(m_sources[row], {text});
}

QMenu* CTotalRespView::OpenSourceMenu(int row)
{
    CTotalRespMan* total = Total();
    // Only one menu opens at a time; while another is open, no menu is made and null is returned.
    if (!total || GetOpenMenu())
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A hidden output counts as having no source, so "Off" is the checked entry.
    const int source = total->GetShowOutput(row) ? total->GetSource(row) : CTotalRespMan::kNoSource;
    auto add = [&](const QString& text, int id, bool enabled) {
        QAction* action = menu->addAction(text);
        action->setData(id);
        action->setEnabled(enabled);
        action->setCheckable(true);
        // A direct source n checks ID_SOURCE_INPUT + n. Because the mic-bus ids follow the direct
        // ones, a source past the direct inputs lands on its mic-bus entry.
        action->setChecked(id == (source == CTotalRespMan::kNoSource ? ID_SOURCE_OFF : ID_SOURCE_INPUT + source));
        connect(action, &QAction::triggered, this, [this, row, id] { OnSourceCommand(row, id); });
    };
    add(tr("&Off"), ID_SOURCE_OFF, true);
    // Twelve inputs each way; those not routed to the output are greyed.
    if (const int routed = total->GetRoutedInputs(row); routed != -1)
        for (int n = 0; n < CTotalRespMan::kMaxInputs; ++n)
            add(tr("Input &%1").arg(n + 1), ID_SOURCE_INPUT + n,
                (routed & (1 << n)) != 0 && !total->IsLinkedCrosspoint(n, row));
    // Mic-bus entries are added only when the output has a mic-bus mask, with bit n again enabling
    // input n+1.
    if (const int micBus = total->GetMicBusInputs(row); micBus != -1)
        for (int n = 0; n < CTotalRespMan::kMaxInputs; ++n)
            add(tr("Input %1 - Mic Bus").arg(n + 1), ID_SOURCE_MICBUS + n, (micBus & (1 << n)) != 0);
    return PopUpBelow(m_sources[row], menu);
}

void CTotalRespView::OnSourceCommand(int row, int id)
{
    CTotalRespMan* total = Total();
    // A command for a row past the output count, or with no manager, changes nothing.
    if (!total || row < 0 || row >= total->GetOutputCount())
        return;
    if (id == ID_SOURCE_OFF) {
        // "Off" only hides the output and leaves its source stored; ShowSourceText then reads
        // "Off" from the cleared flag.
        if (total->GetShowOutput(row))
            total->SetShowOutput(row, FALSE);
    } else if (id >= ID_SOURCE_INPUT && id < ID_SOURCE_INPUT + 2 * CTotalRespMan::kMaxInputs) {
        // The old path is dropped before the new source is set.
        if (total->GetSource(row) != CTotalRespMan::kNoSource)
            total->DropOutput(row);
        total->SetSource(id - ID_SOURCE_INPUT, row);
        total->SetShowOutput(row, TRUE);
    }
    ShowSourceText(row);
    RepaintGraphs();
}

// For each output's path, the points are refreshed first so that RecalcResponse works from their
// current values, and then the graphs are invalidated.
void CTotalRespView::RefreshPaths()
{
    CTotalRespMan* total = Total();
    for (int output = 0; output < total->GetOutputCount(); ++output)
        if (CTotalRespCurveGroup* path = total->GetPath(output)) {
            for (int p = 0; p < path->GetPointCount(); ++p)
                path->GetPoint(p)->Refresh(-1);
            path->RecalcResponse();
            path->InvalidateGraphs();
        }
}

std::intptr_t CTotalRespView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    CTotalRespMan* total = Total();
    if (!total)
        return CResponseViewBase::OnMessage(message, wParam, lParam);
    switch (message) {
    case UM_PARAMETERSCHANGED:
        // Paths that lost their routing are dropped before the buttons are rewritten, so the
        // buttons show the new state.
        total->DropUnroutedPaths();
        for (int row = 0; row < total->GetOutputCount() && row < kRows; ++row)
            ShowSourceText(row);
        return 0;
    case UM_NAMECHANGED:
        // Names are redrawn only for a wParam below 20; other name changes stop here and return 0.
        if (static_cast<std::intptr_t>(wParam) < 20)
            ShowNames();
        return 0;
    case UM_LINKCHANGED:
    case UM_GROUPCHANGED:
        RefreshPaths();
        return 0;
    // Every other message goes to the base view.
    default: return CResponseViewBase::OnMessage(message, wParam, lParam);
    }
}
