/*
 * Builds the memory choice of the area sheet: All or Selected, one tick box per memory, and a box
 * for leaving defaults out. The memory boxes are enabled only under Selected. Every tick and every
 * radio switch emits changed, so the sheet can re-check IsComplete.
 */
#include "CPrtPage.h"

#include "CFormTabOrder.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

CPrtPage::CPrtPage(QWidget* parent) : QWidget(parent)
{
    auto* group = new QGroupBox(tr(" Memory "), this);
    auto* grid = new QGridLayout(group);
    m_all = new QRadioButton(tr("&All"), group);
    m_selected = new QRadioButton(tr("Se&lected"), group);
    grid->addWidget(m_all, 0, 0);
    grid->addWidget(m_selected, 1, 0);
    for (int m = 0; m < Layout0853::kMemories; ++m) {
        m_memories[m] = new QCheckBox(tr("Memory %1").arg(m + 1), group);
        // Rows 0 and 1 hold the radio buttons, and the memories fill columns of eight below them,
        // so index 9 lands at row 3, column 1.
        grid->addWidget(m_memories[m], 2 + m % 8, m / 8);
        m_memories[m]->setEnabled(false);
        connect(m_memories[m], &QCheckBox::toggled, this, &CPrtPage::changed);
    }
    m_skipDefaults = new QCheckBox(tr("Do &not print the default values"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_skipDefaults);
    std::vector<CTabStop> stops{{1042, m_all}, {1043, m_selected}};
    for (int m = 0; m < Layout0853::kMemories; ++m)
        stops.push_back({2400 + m, m_memories[m]});
    stops.push_back({2417, m_skipDefaults});
    CFormTabOrder::Set(this, stops);
    // Every opening starts from "All", nothing ticked.
    m_all->setChecked(true);
    // Connected only after All is checked, so building the page emits no changed; the boxes were
    // already disabled above.
    connect(m_all, &QRadioButton::toggled, this, &CPrtPage::OnRadio);
    connect(m_selected, &QRadioButton::toggled, this, &CPrtPage::OnRadio);
}

void CPrtPage::OnRadio()
{
    // Runs for both radios' toggles, the one turning off and the one turning on; reading the
    // current state makes both calls agree.
    const bool selected = m_selected->isChecked();
    for (QCheckBox* box : m_memories)
        box->setEnabled(selected);
    emit changed();
}

PrintArea CPrtPage::GetArea() const
{
    PrintArea area;
    area.selectedMemoriesOnly = m_selected->isChecked() ? TRUE : FALSE;
    for (int m = 0; m < Layout0853::kMemories; ++m)
        area.memoryTicks[m] = m_memories[m]->isChecked() ? TRUE : FALSE;
    area.skipDefaults = m_skipDefaults->isChecked() ? TRUE : FALSE;
    return area;
}

bool CPrtPage::IsComplete() const
{
    if (!m_selected->isChecked())
        return true;
    for (const QCheckBox* box : m_memories) {
        if (box->isChecked())
            return true;
    }
    return false;
}
