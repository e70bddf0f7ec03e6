/*
 * Names dialog for a unit's own name and the names of its inputs and outputs. Every field is made
 * by NameEdit, so all share the same length limit. The unit field is on top, with inputs in the
 * left column and outputs in the right. The public strings are set by the caller, loaded into the
 * edits on first show, and written back only on OK.
 */
#include "CNamesDlg.h"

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

namespace {
// Creates an edit owned by parent and applies the CShiftJisLimit with CDeviceMan's name length.
QLineEdit* NameEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    CShiftJisLimit::Apply(edit, CDeviceMan::kNameLength);
    return edit;
}
} // namespace

// m_unit is made in the initialiser list, so it exists before the layout code below uses it.
CNamesDlg::CNamesDlg(QWidget* parent) : QDialog(parent), m_unit(NameEdit(this))
{
    setWindowTitle(tr("Names"));
    auto* top = new QFormLayout;
    top->addRow(tr("Unit"), m_unit);
    auto* inputs = new QFormLayout;
    for (int i = 0; i < kInputs; ++i) {
        m_inputs[static_cast<std::size_t>(i)] = NameEdit(this);
        inputs->addRow(tr("Input %1").arg(i + 1), m_inputs[static_cast<std::size_t>(i)]);
    }
    auto* outputs = new QFormLayout;
    for (int j = 0; j < kOutputs; ++j) {
        m_outputs[static_cast<std::size_t>(j)] = NameEdit(this);
        outputs->addRow(tr("Output %1").arg(j + 1), m_outputs[static_cast<std::size_t>(j)]);
    }
    auto* columns = new QHBoxLayout;
    columns->addLayout(inputs);
    columns->addLayout(outputs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CNamesDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CNamesDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(columns);
    layout->addWidget(buttons);
    // The list runs unit, inputs 2640 upward, outputs 2350 upward, then OK and Cancel. Each
    // control carries its own id.
    std::vector<CTabStop> stops{{2196, m_unit}};
    for (int i = 0; i < kInputs; ++i)
        stops.push_back({2640 + i, m_inputs[static_cast<std::size_t>(i)]});
    for (int j = 0; j < kOutputs; ++j)
        stops.push_back({2350 + j, m_outputs[static_cast<std::size_t>(j)]});
    stops.push_back({1, buttons->button(QDialogButtonBox::Ok)});
    stops.push_back({2, buttons->button(QDialogButtonBox::Cancel)});
    CFormTabOrder::Set(this, stops);
    // Deferred until first show, because the caller assigns the names after construction.
    OnFirstShow(this, [this] { ShowNames(); });
}

void CNamesDlg::ShowNames()
{
    m_unit->setText(unitName);
    for (int i = 0; i < kInputs; ++i)
        InputEdit(i)->setText(inputNames[static_cast<std::size_t>(i)]);
    for (int j = 0; j < kOutputs; ++j)
        OutputEdit(j)->setText(outputNames[static_cast<std::size_t>(j)]);
    // The keyboard opens in the first field with its text selected: typing replaces it.
    m_unit->selectAll();
}

void CNamesDlg::accept()
{
    // Cancel skips this, so the public strings then keep the caller's values.
    unitName = m_unit->text();
    for (int i = 0; i < kInputs; ++i)
        inputNames[static_cast<std::size_t>(i)] = InputEdit(i)->text();
    for (int j = 0; j < kOutputs; ++j)
        outputNames[static_cast<std::size_t>(j)] = OutputEdit(j)->text();
    QDialog::accept();
}
