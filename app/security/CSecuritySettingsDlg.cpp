/*
 * Edits a copy of the unit's protection word, its sixteen store levels and its administrator
 * password block, and hands the result back through GetValues. The four restriction lists take
 * their levels from the word when the dialog is built, and GetValues rebuilds the word from them.
 * Store levels and password live in m_values and change as the checkbox, the password button, the
 * store list and the memory button are used. In the operator form the checkbox and the password
 * button are disabled, and each list keeps only levels 0 and 1, or is disabled when already at 2
 * or above.
 */
#include "CSecuritySettingsDlg.h"

#include "CAdminPasswordDlg.h"
#include "CFormTabOrder.h"
#include "CLevelCombo.h"
#include "CStoreRestrictionDlg.h"
#include "KeepPlace.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

bool AllBelowMid(const std::array<int, 16>& levels)
{
    // True only when every memory's level is below 2.
    return std::all_of(levels.begin(), levels.end(), [](int level) { return level < 2; });
}

} // namespace

CSecuritySettingsDlg::CSecuritySettingsDlg(const Values& values, bool operatorUser, int iterations, QWidget* parent)
    : QDialog(parent),
      m_values(values),
      m_operator(operatorUser),
      m_iterations(iterations),
      m_enable(new QCheckBox(tr("&Enable User Level"), this)),
      m_passwordButton(new QPushButton(tr("&Password for Administrator"), this)),
      m_storeList(new CLevelCombo(true, 60, this)),
      m_memoryButton(new QPushButton(tr("&Memory"), this))
{
    setObjectName(QStringLiteral("SecuritySettingsDlg"));
    setWindowTitle(tr("Security Settings"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(m_enable);
    top->addStretch();
    top->addWidget(m_passwordButton);
    layout->addLayout(top);

    auto* group = new QGroupBox(tr(" Restricted Settings "), this);
    auto* grid = new QGridLayout(group);
    const char* const labels[kListCount] = {
        QT_TR_NOOP("Crossover combination settings"),
        QT_TR_NOOP("Stereo link settings /\n Fader group settings"),
        QT_TR_NOOP("NOM Attenuation settings"),
        QT_TR_NOOP("Naming"),
    };
    for (int id = 0; id < kListCount; ++id) {
        m_lists[id] = new CLevelCombo(false, 40, group);
        // Each list takes its own two-bit field of the word, at the shift that kListShift gives
        // it.
        m_lists[id]->SetLevel((values.protectionWord >> kListShift[id]) & 3);
        if (m_operator)
            m_lists[id]->LimitForOperator();
        grid->addWidget(new QLabel(tr(labels[id]), group), id, 0);
        grid->addWidget(m_lists[id], id, 1);
    }
    grid->addWidget(new QLabel(tr("Storing Memories"), group), kListCount, 0);
    grid->addWidget(m_storeList, kListCount, 1);
    grid->addWidget(m_memoryButton, kListCount, 2);
    layout->addWidget(group);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The two buttons come and go with the password and the store levels; nothing moves or
    // changes size with them.
    KeepPlaceWhenHidden(m_passwordButton);
    KeepPlaceWhenHidden(m_memoryButton);
    // The "Storing Memories" list and its button come after the four others.
    CFormTabOrder::Set(this, {{2210, m_enable},
                              {2473, m_passwordButton},
                              {1191, m_lists[XoverList]},
                              {1192, m_lists[StereoLinkList]},
                              {1195, m_lists[NomList]},
                              {1193, m_lists[NamingList]},
                              {1194, m_storeList},
                              {2474, m_memoryButton},
                              {1, buttons->button(QDialogButtonBox::Ok)},
                              {2, buttons->button(QDialogButtonBox::Cancel)}});

    // The checkbox and the button show whether the incoming block holds a password.
    const bool hasPassword = !m_values.password.IsEmpty();
    m_enable->setChecked(hasPassword);
    m_passwordButton->setVisible(hasPassword);
    m_enable->setEnabled(!m_operator);
    m_passwordButton->setEnabled(!m_operator);
    ShowStoreLevels();
    if (m_operator)
        m_storeList->setEnabled(AllBelowMid(m_values.storeLevels));

    connect(m_enable, &QCheckBox::clicked, this, &CSecuritySettingsDlg::OnEnableClicked);
    connect(m_passwordButton, &QPushButton::clicked, this, &CSecuritySettingsDlg::ChangePassword);
    connect(m_storeList, &QComboBox::activated, this, &CSecuritySettingsDlg::OnStoreListActivated);
    connect(m_memoryButton, &QPushButton::clicked, this, &CSecuritySettingsDlg::EditMemoryLevels);
}

CSecuritySettingsDlg::Values CSecuritySettingsDlg::GetValues() const
{
    Values values = m_values;
    // The word is built from the lists alone. The unit configuration's level has no list here:
    // the administrator's OK lifts it; an operator's keeps it, as he may not lift it himself.
    const int configurationBits = 3 << Layout0853::kProtectConfigurationShift;
    // For an operator whose configuration field is 2, that 2 is copied into the new word; an
    // administrator's word gets 0 there. Every bit outside the configuration field and the four
    // lists' fields ends up 0.
    int word = m_operator ? m_values.protectionWord & configurationBits : 0;
    for (int id = 0; id < kListCount; ++id)
        word |= (m_lists[id]->Level() & 3) << kListShift[id];
    values.protectionWord = word;
    return values;
}

void CSecuritySettingsDlg::OnEnableClicked(bool checked)
{
    if (m_operator)
        return;
    if (checked) {
        // Checking the box opens the password dialog at once. Cancel or a failed hash unchecks the
        // box again and hides the button.
        const bool set = ChangePassword();
        m_enable->setChecked(set);
        m_passwordButton->setVisible(set);
        return;
    }
    // Unchecking empties the block, which the document then stores as no password.
    m_values.password = AdminPasswordBlock{};
    m_passwordButton->setVisible(false);
}

bool CSecuritySettingsDlg::ChangePassword()
{
    // The button is disabled for an operator; this check also stops a call that comes in another
    // way.
    if (m_operator)
        return false;
    CAdminPasswordDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QByteArray utf8 = dialog.Password().toUtf8();
    AdminPasswordBlock block;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor); // the hash takes a moment on purpose
    // Make can take a while at the given iteration count. The wait cursor shows meanwhile and is
    // restored before any message appears.
    const bool made = CAdminPassword::Make(utf8, m_iterations, block);
    QGuiApplication::restoreOverrideCursor();
    // The UTF-8 copy is zeroed whether or not a block came of it.
    utf8.fill('\0');
    if (!made) {
        QMessageBox::warning(this, QCoreApplication::applicationName(), tr("The password could not be set."));
        return false;
    }
    // Only a successful Make replaces the block; on any failure the earlier block stays.
    m_values.password = block;
    return true;
}

void CSecuritySettingsDlg::OnStoreListActivated(int)
{
    const int level = m_storeList->Level();
    // Picking the memory row shows the button and opens the per-memory dialog at once.
    if (level == CLevelCombo::kMemoryRow) {
        m_memoryButton->setVisible(true);
        EditMemoryLevels();
        return;
    }
    // Any other row sets all sixteen memories to that level and hides the button.
    m_values.storeLevels.fill(level);
    m_memoryButton->setVisible(false);
}

void CSecuritySettingsDlg::EditMemoryLevels()
{
    // The per-memory dialog starts from the current levels and limits its lists in the same way
    // for an operator.
    CStoreRestrictionDlg dialog(m_values.storeLevels, m_operator, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_values.storeLevels = dialog.GetLevels();
    // If all sixteen levels come back alike, the list shows that level and the button hides again.
    ShowStoreLevels();
}

void CSecuritySettingsDlg::ShowStoreLevels()
{
    const auto& levels = m_values.storeLevels;
    // For example, sixteen 1s show level 1 with the button hidden, while a single 3 among the 1s
    // shows the memory row with the button visible.
    const bool alike = std::all_of(levels.begin(), levels.end(), [&](int level) { return level == levels[0]; });
    m_storeList->SetLevel(alike ? levels[0] : CLevelCombo::kMemoryRow);
    m_memoryButton->setVisible(!alike);
}
