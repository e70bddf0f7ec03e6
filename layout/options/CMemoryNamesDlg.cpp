/*
 * Memory-name dialog: sixteen line edits split over two form columns. The caller fills names
 * before running, ShowNames copies them into the edits on first show, and accept copies the edited
 * texts back. Cancel leaves names as they were.
 */
#include "CMemoryNamesDlg.h"

#include "CDeviceMan.h"
#include "CFormTabOrder.h"
#include "CShiftJisLimit.h"
#include "OnFirstShow.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CMemoryNamesDlg::CMemoryNamesDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Name Memories"));
    QFormLayout* columns[2] = {new QFormLayout, new QFormLayout};
    for (int m = 0; m < kMemories; ++m) {
        auto* edit = new QLineEdit(this);
        // Each edit gets CShiftJisLimit with the unit's name length from CDeviceMan.
        CShiftJisLimit::Apply(edit, CDeviceMan::kNameLength);
        m_edits[static_cast<std::size_t>(m)] = edit;
        // m / 8 puts memories 0-7 in the first column and 8-15 in the second.
        columns[m / 8]->addRow(tr("%1:").arg(m + 1), edit);
    }
    auto* both = new QHBoxLayout;
    both->addLayout(columns[0]);
    both->addLayout(columns[1]);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CMemoryNamesDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CMemoryNamesDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(both);
    layout->addWidget(buttons);
    std::vector<CTabStop> stops;
    for (int m = 0; m < kMemories; ++m)
        stops.push_back({1100 + m, m_edits[static_cast<std::size_t>(m)]});
    stops.push_back({1, buttons->button(QDialogButtonBox::Ok)});
    stops.push_back({2, buttons->button(QDialogButtonBox::Cancel)});
    CFormTabOrder::Set(this, stops);
    // Deferred to first show, after the caller has set names.
    OnFirstShow(this, [this] { ShowNames(); });
}

void CMemoryNamesDlg::ShowNames()
{
    for (int m = 0; m < kMemories; ++m)
        Edit(m)->setText(names[static_cast<std::size_t>(m)]);
    // The keyboard opens in the first field with its text selected: typing replaces it.
    Edit(0)->selectAll();
}

void CMemoryNamesDlg::accept()
{
    // Texts are taken as typed; the only limit is the one the edits already applied.
    for (int m = 0; m < kMemories; ++m)
        names[static_cast<std::size_t>(m)] = Edit(m)->text();
    QDialog::accept();
}
