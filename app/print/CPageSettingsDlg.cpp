#include "CPageSettingsDlg.h"

#include "CFormTabOrder.h"
#include "IAppSettings.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kSideLeft = 0;
constexpr int kSideTop = 1;
constexpr int kSideBottom = 3;
// As much as the edit holds (the settings keep the same): a typed margin is taken as it stands.
constexpr double kLargestTyped = 9999.99;

// A margin edit: any number may be typed; each step (an arrow click, a key, the wheel) adds or
// takes away one millimetre, however large a step it asks for, and a result below 0 becomes 0.
class CMarginEdit : public QDoubleSpinBox
{
public:
    CMarginEdit(QWidget* parent, int value) : QDoubleSpinBox(parent)
    {
        setDecimals(2);
        setRange(-kLargestTyped, kLargestTyped);
        setSingleStep(1.0);
        setGroupSeparatorShown(false);
        // "12.50" on every desktop, as the program's other numbers read.
        setLocale(QLocale::c());
        setValue(value);
    }

    void stepBy(int steps) override
    {
        setValue(std::max(0.0, value() + (steps > 0 ? 1.0 : -1.0)));
        selectAll();
    }

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

} // namespace

CPageSettingsDlg::CPageSettingsDlg(IAppSettings& settings, QWidget* parent) : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("PageSettingsDlg"));
    setWindowTitle(tr("Page Settings"));
    auto* group = new QGroupBox(tr("Margin(mm)"), this);
    auto* form = new QFormLayout(group);
    m_left = new CMarginEdit(group, settings.GetMargin(kSideLeft));
    m_top = new CMarginEdit(group, settings.GetMargin(kSideTop));
    m_bottom = new CMarginEdit(group, settings.GetMargin(kSideBottom));
    form->addRow(tr("&Left:"), m_left);
    form->addRow(tr("&Top:"), m_top);
    form->addRow(tr("&Bottom:"), m_bottom);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPageSettingsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    // The up-down beside each margin is part of its edit here.
    CFormTabOrder::Set(this, {{2425, m_left},
                              {2426, m_top},
                              {2427, m_bottom},
                              {1, buttons->button(QDialogButtonBox::Ok)},
                              {2, buttons->button(QDialogButtonBox::Cancel)}});
}

void CPageSettingsDlg::accept()
{
    // Whole millimetres, truncated toward zero.
    m_settings.SetMargin(kSideLeft, static_cast<int>(m_left->value()));
    m_settings.SetMargin(kSideTop, static_cast<int>(m_top->value()));
    m_settings.SetMargin(kSideBottom, static_cast<int>(m_bottom->value()));
    QDialog::accept();
}
