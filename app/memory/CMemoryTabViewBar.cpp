/*
 * Holds the memory view in a margin-free layout so it fills the bar, and passes the main frame's
 * calls through to it. Row selection and the edited state go to the view. Names, protection and
 * crossfade times go straight to the view's list. The selection and the editors' texts are read
 * back from the view. Context menu events are accepted here and stop at this widget.
 */
#include "CMemoryTabViewBar.h"

#include "CMemoryListBox.h"
#include "CMemorySelectView.h"

#include <QContextMenuEvent>
#include <QVBoxLayout>

CMemoryTabViewBar::CMemoryTabViewBar(CMiraDoc& document, IMainWindowSink* frame, QWidget* parent)
    : QWidget(parent), m_view(new CMemorySelectView(document, frame, this))
{
    setObjectName(QStringLiteral("MemoryTabViewBar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

void CMemoryTabViewBar::SelectRow(int row)
{
    m_view->SelectRow(row);
}

void CMemoryTabViewBar::SetName(int row, const QString& name)
{
    m_view->List()->SetName(row, name);
}

void CMemoryTabViewBar::SetProtected(int row, bool isProtected)
{
    m_view->List()->SetProtected(row, isProtected);
}

void CMemoryTabViewBar::SetCrossfade(int row, int tenths)
{
    m_view->List()->SetCrossfade(row, tenths);
}

void CMemoryTabViewBar::SetEdited(bool edited)
{
    m_view->SetEdited(edited);
}

int CMemoryTabViewBar::GetSelection() const
{
    return m_view->GetSelection();
}

QString CMemoryTabViewBar::GetNameEditText() const
{
    return m_view->GetNameEditText();
}

bool CMemoryTabViewBar::ParseCrossfadeEdit(int* tenths) const
{
    return m_view->ParseCrossfadeEdit(tenths);
}

void CMemoryTabViewBar::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}
