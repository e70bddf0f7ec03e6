/*
 * Shows one level list per memory, each starting at that memory's incoming level, and reads the
 * lists back in memory order through GetLevels. In the operator form each list goes through
 * LimitForOperator, so it keeps only levels 0 and 1 or is disabled.
 */
#include "CStoreRestrictionDlg.h"

#include "CFormTabOrder.h"
#include "CLevelCombo.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CStoreRestrictionDlg::CStoreRestrictionDlg(const Levels& levels, bool operatorUser, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("StoreRestrictionDlg"));
    setWindowTitle(tr("Restriction of store"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int m = 0; m < Layout0853::kMemories; ++m) {
        auto* list = new CLevelCombo(false, 40, this);
        list->SetLevel(levels[static_cast<std::size_t>(m)]);
        if (operatorUser)
            list->LimitForOperator();
        m_lists[static_cast<std::size_t>(m)] = list;
        // Two columns of eight memories.
        const int row = m % 8;
        // Memory index 9, labelled "Memory 10", lands in row 1, with its label in grid column 2
        // and its list in column 3.
        const int column = 2 * (m / 8);
        grid->addWidget(new QLabel(tr("Memory %1").arg(m + 1), this), row, column);
        grid->addWidget(list, row, column + 1);
    }
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    std::vector<CTabStop> stops;
    for (int m = 0; m < Layout0853::kMemories; ++m)
        stops.push_back({1190 + m, m_lists[static_cast<std::size_t>(m)]});
    stops.push_back({1, buttons->button(QDialogButtonBox::Ok)});
    stops.push_back({2, buttons->button(QDialogButtonBox::Cancel)});
    CFormTabOrder::Set(this, stops);
}

CStoreRestrictionDlg::Levels CStoreRestrictionDlg::GetLevels() const
{
    Levels levels{};
    for (std::size_t m = 0; m < levels.size(); ++m)
        levels[m] = m_lists[m]->Level();
    return levels;
}
