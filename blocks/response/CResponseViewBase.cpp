#include "CResponseViewBase.h"

#include "EditorForm.h"
#include "CColorSwatchButton.h"
#include "CEQMan.h"
#include "CFormLetters.h"
#include "CResponseGraph.h"
#include "CResponseGraphWnd.h"
#include "CScaleDlg.h"
#include "ResponseViewSupport.h"
#include "UserMessages.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <QShowEvent>

CResponseViewBase::CResponseViewBase(QWidget* parent)
    : CBlockView(parent), m_form(new QWidget(this)), m_column(new QVBoxLayout(m_form)), m_buttons(new QHBoxLayout),
      m_rows(new QVBoxLayout), m_type(new QPushButton(m_form)), m_scale(new QPushButton(tr("&Scale..."), m_form))
{
    ApplyEditorColours(m_form);
    m_type->setObjectName("1257");
    m_scale->setObjectName("1256");
    CFormLetters::Give(m_scale, this);
    m_buttons->addWidget(m_type);
    m_buttons->addWidget(m_scale);
    m_column->addLayout(m_buttons);
    m_column->addLayout(m_rows);
    for (int i = 0; i < 2; ++i) {
        m_graphs[i] = new CResponseGraphWnd(Curves(), i, m_form);
        m_graphs[i]->setObjectName(QString::number(1235 + i));
        m_column->addWidget(m_graphs[i], 1);
    }
    setWidget(m_form);
    connect(m_type, &QPushButton::clicked, this, [this] { OpenTypeMenu(); });
    connect(m_scale, &QPushButton::clicked, this, [this] {
        CEQMan* manager = Curves();
        if (!manager)
            return;
        CScaleDlg::Open(manager, this, manager->IsDualDisplay());
    });
}

CEQMan* CResponseViewBase::Curves() const
{
    return GetManagerAs<CEQMan>();
}

void CResponseViewBase::OnManagerDestroyed()
{
    for (CResponseGraphWnd* graph : m_graphs)
        graph->GetGraph()->Forget();
    CBlockView::OnManagerDestroyed();
}

CColorSwatchButton* CResponseViewBase::AddSwatch(int row, QWidget* parent)
{
    auto* swatch = new CColorSwatchButton(parent);
    swatch->setObjectName(QString::number(2610 + row));
    swatch->setMinimumSize(40, 20);
    connect(swatch, &QPushButton::clicked, this, [this, row] { PickColour(row); });
    if (static_cast<int>(m_swatches.size()) <= row)
        m_swatches.resize(static_cast<std::size_t>(row) + 1, nullptr);
    m_swatches[static_cast<std::size_t>(row)] = swatch;
    return swatch;
}

void CResponseViewBase::ShowSwatch(int row)
{
    if (Curves())
        Swatch(row)->SetColor(ColourOf(RowColour(row)));
}

void CResponseViewBase::PickColour(int row)
{
    if (!Curves())
        return;
    PickRowColour(this, RowColour(row), [this, row](COLORREF colour) {
        if (Curves() && SetRowColour(row, colour))
            ShowSwatch(row);
    });
}

void CResponseViewBase::ShowGraphs()
{
    ShowTypeText();
    LayoutGraphs();
    for (CResponseGraphWnd* graph : m_graphs)
        graph->GetGraph()->Refresh();
}

void CResponseViewBase::RepaintGraphs()
{
    for (CResponseGraphWnd* graph : m_graphs)
        graph->update();
}

void CResponseViewBase::LayoutGraphs()
{
    CEQMan* manager = Curves();
    m_graphs[1]->setVisible(manager && manager->IsDualDisplay());
}

QString CResponseViewBase::GetTypeText() const
{
    return m_type->text();
}

void CResponseViewBase::ShowTypeText()
{
    CEQMan* manager = Curves();
    m_type->setText(manager ? DisplayKindText(manager) : QString());
}

QMenu* CResponseViewBase::PopUpBelow(QPushButton* button, QMenu* menu)
{
    if (m_openMenu) {
        delete menu;
        return nullptr;
    }
    m_openMenu = menu;
    menu->setAttribute(Qt::WA_NoMouseReplay);
    button->setDown(true);
    connect(menu, &QMenu::aboutToHide, button, [this, button] {
        button->setDown(false);
        m_openMenu = nullptr;
    });
    menu->popup(button->mapToGlobal(button->rect().bottomLeft()));
    return menu;
}

QMenu* CResponseViewBase::OpenTypeMenu()
{
    return PopUpBelow(m_type, BuildDisplayKindMenu(Curves(), this, [this](int id) { OnDisplayCommand(id); }));
}

void CResponseViewBase::showEvent(QShowEvent* event)
{
    CBlockView::showEvent(event);
    if (!Curves())
        return;
    ShowGraphs();
    for (CResponseGraphWnd* graph : m_graphs)
        graph->GetGraph()->LoadScale();
}

void CResponseViewBase::OnDisplayCommand(int id)
{
    CEQMan* manager = Curves();
    if (!manager)
        return;
    ApplyDisplayCommand(manager, id);
    LayoutGraphs();
    ShowTypeText();
}

std::intptr_t CResponseViewBase::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (message != UM_CURVECOLORCHANGED || !Curves())
        return CBlockView::OnMessage(message, wParam, lParam);
    if (const int row = RowOfCurve(static_cast<int>(wParam)); row >= 0)
        ShowSwatch(row);
    RepaintGraphs();
    return 0;
}
