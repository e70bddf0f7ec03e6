/*
 * Implements what the equaliser and crossover editors share: the Table and Response Viewer
 * switches, the current point's menu, spin steps and the manager messages. A page hands its graph
 * and table to SetGraphAndTable before anything shows or reloads them, since the table switch,
 * OnManagerDestroyed and the colour message use both. The integer data of a chosen menu action
 * reaches OnCommand on a later pass of the event loop. Spin clears the global g_bRecordUndo after
 * a change and SpinReleased sets it again, so a held arrow's steps form one undo step.
 */
#include "CGraphEditorView.h"

#include "CEQCtrl.h"
#include "CEQGraphPlot.h"
#include "CEQMan.h"
#include "CFormLetters.h"
#include "CGraphPoint.h"
#include "IEditorFrame.h"
#include "NumberParsing.h"
#include "UndoGates.h"
#include "UserMessages.h"

#include <QCheckBox>
#include <QTableWidget>
#include <QTimer>

CGraphEditorView::CGraphEditorView(QWidget* parent) : CBlockView(parent) {}

CGraphEditorView::~CGraphEditorView()
{
    // m_menu is a QPointer and turns null once a menu closed and deleted itself, so only a menu
    // still open is deleted here.
    if (m_menu)
        delete m_menu;
}

CEQMan* CGraphEditorView::GraphManager() const
{
    return GetManagerAs<CEQMan>();
}

void CGraphEditorView::SetGraphAndTable(CEQCtrl* graph, QTableWidget* table)
{
    m_graph = graph;
    m_table = table;
    // The graph gets the manager only if the page has one at this point.
    if (CEQMan* manager = GraphManager())
        m_graph->SetManager(manager);
}

QCheckBox* CGraphEditorView::MakeTableButton(QWidget* form)
{
    // The same text in both languages, as the editors' forms have it.
    m_tableButton = new QCheckBox(QStringLiteral("&Table"), form);
    m_tableButton->setObjectName("2418");
    m_tableButton->setStyleSheet(QStringLiteral("color: white;"));
    CFormLetters::Give(m_tableButton, this);
    connect(m_tableButton, &QCheckBox::toggled, this, &CGraphEditorView::SetTableMode);
    return m_tableButton;
}

QCheckBox* CGraphEditorView::MakeResponseButton(QWidget* form)
{
    m_responseButton = new QCheckBox(tr("&Response Viewer"), form);
    m_responseButton->setObjectName("1260");
    m_responseButton->setStyleSheet(QStringLiteral("color: white;"));
    CFormLetters::Give(m_responseButton, this);
    // Bound to clicked, not toggled, so the setChecked in FollowResponseBar does not run this
    // again.
    connect(m_responseButton, &QCheckBox::clicked, this, [this](bool checked) {
        IEditorFrame* frame = GetEditorFrame();
        ITabBar* bar = frame ? frame->GetResponseBar() : nullptr;
        if (!bar)
            return;
        if (checked)
            bar->Show();
        else
            bar->Hide();
        // The check is then read back from the bar, so it shows whether the bar is really visible.
        FollowResponseBar();
    });
    return m_responseButton;
}

void CGraphEditorView::FollowResponseBar()
{
    if (!m_responseButton)
        return; // a page without the switch (the feedback suppressor's)
    IEditorFrame* frame = GetEditorFrame();
    ITabBar* bar = frame ? frame->GetResponseBar() : nullptr;
    // Checked only when the bar exists, has a window and is visible.
    m_responseButton->setChecked(bar && bar->HasWindow() && bar->IsVisible());
}

bool CGraphEditorView::PopUp(QMenu* menu, const QPoint& globalPos)
{
    // While a menu is open the new one is deleted and false returned; the caller must not use it
    // after that.
    if (m_menu) {
        delete menu;
        return false;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The click that closes the menu on its button must not open it again.
    menu->setAttribute(Qt::WA_NoMouseReplay);
    connect(menu, &QMenu::triggered, this, [this](QAction* action) {
        bool ok = false;
        const int id = action->data().toInt(&ok);
        // Actions without integer data, or disabled ones, send no command; OnCommand runs after
        // the menu has closed and its signal has returned.
        if (ok && action->isEnabled())
            QTimer::singleShot(0, this, [this, id] { OnCommand(id); });
    });
    m_menu = menu;
    menu->popup(globalPos);
    return true;
}

// For an area with top 10 and height 20, bottom() is 29 and the point's y is 31, one row below the
// corner row 30 that MenuPointAtCorner gives.
QPoint CGraphEditorView::MenuPointBelow(const QWidget* widget, const QRect& area)
{
    // A QRect's bottom() is its last row of pixels; the corner lies below it.
    return widget->mapToGlobal(QPoint(area.left(), area.top() + area.height() + 1));
}

QPoint CGraphEditorView::MenuPointAtCorner(const QWidget* widget, const QRect& area)
{
    return widget->mapToGlobal(QPoint(area.left(), area.top() + area.height()));
}

bool CGraphEditorView::CanEditPoint(CGraphPoint* point) const
{
    // A null point is never editable.
    return point && point->CanEdit();
}

void CGraphEditorView::Spin(int what, bool up)
{
    CGraphPoint* point = GetCurrentPoint();
    if (!CanEditPoint(point))
        return;
    // What 0 steps the frequency and any other value the gain.
    const BOOL changed = what == 0 ? (up ? point->FrequencyUp() : point->FrequencyDown())
                                   : (up ? point->GainUp() : point->GainDown());
    // A step that changes nothing leaves undo recording as it was and skips AfterSpin.
    if (changed) {
        AfterSpin(point);
        // The rest of a press-and-hold belongs to the same undo step.
        g_bRecordUndo = FALSE;
    }
}

void CGraphEditorView::SpinReleased()
{
    // Recording is on again, so the next edit starts an undo step of its own.
    g_bRecordUndo = TRUE;
}

void CGraphEditorView::SetTableMode(bool table)
{
    // The table starts on the point the graph has selected.
    if (table)
        if (CGraphPoint* point = GetCurrentPoint())
            SelectRow(point);
    m_tableMode = table;
    // When this is called from code, setChecked emits toggled and the body runs once more with the
    // same value; there setChecked changes nothing, so it stops.
    m_tableButton->setChecked(table);
    ShowTable(table);
    ShowPoint(GetCurrentPoint());
}

void CGraphEditorView::ShowTable(bool table)
{
    m_table->setVisible(table);
    // Exactly one of the graph and the table is visible.
    m_graph->setVisible(!table);
}

bool CGraphEditorView::ValueText(const CGraphPoint* point, int what, QString* text)
{
    // The text holds up to 15 significant digits in 'g' form, so 1000 gives "1000" and 0.1 gives
    // "0.1".
    if (!point || !(what == 0 ? point->HasFrequency(-1) : point->HasGain(-1)))
        return false;
    *text = QString::number(what == 0 ? point->GetFrequency(-1) : point->GetGain(-1), 'g', 15);
    return true;
}

double CGraphEditorView::TypedValue(const QString& text, double fallback)
{
    double value = 0.0;
    const QByteArray bytes = text.toLatin1();
    // The text goes to ParseNumber as Latin-1 bytes; when it does not parse, the fallback is
    // returned.
    return ParseNumber(bytes.constData(), &value) ? value : fallback;
}

void CGraphEditorView::OnManagerDestroyed()
{
    // An open menu closes and, through WA_DeleteOnClose, deletes itself.
    if (m_menu)
        m_menu->close();
    // The plot lets go of the manager before the page's ForgetManager and the base class run.
    if (CEQGraphPlot* plot = m_graph->GetPlot())
        plot->ForgetManager();
    ForgetManager();
    CBlockView::OnManagerDestroyed();
}

std::intptr_t CGraphEditorView::OnMessage(unsigned message, std::uintptr_t, std::intptr_t)
{
    switch (message) {
    case UM_VALUESCHANGED:
    case UM_GROUPCHANGED:
    case UM_LINKCHANGED:
        // Without a manager nothing is reloaded.
        if (GraphManager())
            Reload();
        break;
    case UM_CURVECOLORCHANGED:
        // A new curve colour repaints the view, its form and the graph.
        update();
        if (widget())
            widget()->update();
        m_graph->update();
        break;
    case UM_RESPONSEBARSHOWN: FollowResponseBar(); break;
    default: break;
    }
    // Every message is answered with 0, and none is passed to CBlockView::OnMessage.
    return 0;
}
