/*
 * Runs the three configuration pages as a wizard in one stacked widget with its own Back, Next,
 * Finish and Cancel buttons. The caller's setters copy data into the result fields and push it to
 * the pages; the pages call back through SetWizardButtons, TakeCombination and RefuseXoverChange.
 * The first show activates the front page and stops caller slopes from being reloaded. DoModal
 * folds every way out but Finish into kIdCancel.
 */
#include "CConfigSheet.h"

#include "CCombPage.h"
#include "CFilterPage.h"
#include "CUnitPage.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

CConfigSheet::CConfigSheet(QWidget* parent)
    : QDialog(parent), m_unitPage(new CUnitPage(this)), m_combPage(new CCombPage(this)),
      m_filterPage(new CFilterPage(this)), m_stack(new QStackedWidget), m_title(new QLabel)
{
    setObjectName(QStringLiteral("ConfigSheet"));
    // Every input and output counts as analog until SetCardFlags says otherwise.
    std::fill(std::begin(m_inputAnalog), std::end(m_inputAnalog), 1);
    std::fill(std::begin(m_outputAnalog), std::end(m_outputAnalog), 1);
    m_pages = {m_unitPage, m_combPage, m_filterPage};
    for (CWizardPage* page : m_pages)
        m_stack->addWidget(page);

    auto* layout = new QVBoxLayout(this);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    layout->addWidget(m_title);
    layout->addWidget(m_stack, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_back = new QPushButton(tr("< &Back"));
    m_next = new QPushButton(tr("&Next >"));
    m_finish = new QPushButton(tr("Finish"));
    m_cancel = new QPushButton(tr("Cancel"));
    for (QPushButton* button : {m_back, m_next, m_finish, m_cancel}) {
        // No button becomes default by focus; SetWizardButtons alone picks what Enter presses.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(m_back, &QPushButton::clicked, this, &CConfigSheet::Back);
    connect(m_next, &QPushButton::clicked, this, &CConfigSheet::Next);
    connect(m_finish, &QPushButton::clicked, this, &CConfigSheet::Finish);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CConfigSheet::~CConfigSheet() = default;

void CConfigSheet::SetStartPage(int n)
{
    if (n < 0 || n > 2)
        return;
    // Dropping the first n pages makes the chosen page the front one, which the first show
    // activates.
    for (int i = 0; i < n; ++i) {
        m_stack->removeWidget(m_pages.front());
        m_pages.front()->hide();
        m_pages.erase(m_pages.begin());
    }
    if (n == 0)
        m_unitPage->m_prefilled = 1;
    else if (n == 1)
        m_combPage->SetCrossoverMode();
    else
        m_filterPage->SetSlopeMode();
}

void CConfigSheet::SetChannelCounts(int, int)
{
    m_inputCount = 12;
    m_outputCount = 8;
    m_combPage->SetOutputCount(8);
    m_filterPage->m_outputCount = 8;
}

void CConfigSheet::SetUnitId(int id)
{
    m_unitId = id;
    m_unitPage->m_unitIdUsed[0] = id != 1;
}

void CConfigSheet::MarkUnitIdUsed(int index)
{
    if (index == 0)
        m_unitPage->m_unitIdUsed[0] = 1;
}

void CConfigSheet::SetUnitName(const QString& name)
{
    m_unitName = name;
    m_unitPage->NameEdit()->setText(name);
}

void CConfigSheet::SetCardFlags(bool in34Digital, bool in56Digital, bool out78Digital, bool, bool, int)
{
    // A digital card makes its pair of channels non-analog: inputs 3-4 are indices 2-3, inputs 5-6
    // are indices 4-5 and outputs 7-8 are indices 6-7. The combination page then dissolves any
    // group that now mixes kinds.
    m_inputAnalog[2] = m_inputAnalog[3] = !in34Digital;
    m_inputAnalog[4] = m_inputAnalog[5] = !in56Digital;
    m_outputAnalog[6] = m_outputAnalog[7] = !out78Digital;
    m_combPage->SetAnalogFlags(m_outputAnalog);
}

void CConfigSheet::SetModuleCodes(const int codes[9])
{
    std::copy(codes, codes + 9, m_moduleCodes);
}

void CConfigSheet::SetCombination(const int combination[8], bool alsoToPage)
{
    std::copy(combination, combination + 8, m_combination);
    m_filterPage->SetCombination(combination);
    // Without alsoToPage, the combination page keeps its own choice, and only the result and the
    // slope page follow.
    if (alsoToPage)
        std::copy(combination, combination + 8, m_combPage->m_combination);
    // This runs after the slope page has taken the combination, so slopes the caller gave earlier
    // are laid over it.
    LoadCallerSlopes();
}

void CConfigSheet::TakeCombination(const int combination[8])
{
    std::copy(combination, combination + 8, m_combination);
    m_filterPage->SetCombination(combination);
}

void CConfigSheet::SetOutputUnlinkedFlags(const int unlinked[8])
{
    std::copy(unlinked, unlinked + 8, m_combPage->m_unlinked);
}

void CConfigSheet::SetSlopeGroupA(const int hpf24[8], const int lpf24[8])
{
    std::copy(hpf24, hpf24 + 8, m_hpf24);
    std::copy(lpf24, lpf24 + 8, m_lpf24);
    // Slopes are always stored, but they reach the slope page only before the first show; after
    // that, the page keeps its own values.
    if (!m_started) {
        m_slopesGiven = true;
        LoadCallerSlopes();
    }
}

void CConfigSheet::SetSlopeGroupB(const int hpf12[8], const int lpf12[8])
{
    std::copy(hpf12, hpf12 + 8, m_hpf12);
    std::copy(lpf12, lpf12 + 8, m_lpf12);
    if (!m_started) {
        m_slopesGiven = true;
        LoadCallerSlopes();
    }
}

// The slope page starts from the unit's slopes for the outputs of the unit's combination;
// only an output whose combination the user changes starts from the defaults of its place.
void CConfigSheet::LoadCallerSlopes()
{
    if (m_slopesGiven && !m_started)
        m_filterPage->LoadSlopes(m_hpf12, m_lpf12, m_hpf24, m_lpf24);
}

bool CConfigSheet::RefuseXoverChange(const std::function<void()>& putBack)
{
    if (m_xoverChangeAllowed)
        return false;
    // putBack runs before the modal warning, so the control already shows its old state while the
    // box is open.
    if (putBack)
        putBack();
    QMessageBox::warning(this, QCoreApplication::applicationName(), tr("Now crossover combination change is protected."));
    return true;
}

void CConfigSheet::SetWizardButtons(int flags)
{
    m_buttons = flags;
    // kDisabledFinish shows a greyed Finish in place of Next. For example, kBack|kDisabledFinish
    // hides Next, shows a disabled Finish and lets Enter press Back.
    const bool finish = flags & (kFinish | kDisabledFinish);
    m_back->setEnabled(flags & kBack);
    m_next->setVisible(!finish);
    m_next->setEnabled(flags & kNext);
    m_finish->setVisible(finish);
    m_finish->setEnabled(flags & kFinish);
    // Enter presses Finish while it is enabled, else Next, else Back, else Cancel.
    QPushButton* enter = m_cancel;
    if ((flags & kFinish) && !(flags & kDisabledFinish))
        enter = m_finish;
    else if (flags & kNext)
        enter = m_next;
    else if (flags & kBack)
        enter = m_back;
    for (QPushButton* button : {m_back, m_next, m_finish, m_cancel})
        button->setDefault(button == enter);
}

CWizardPage* CConfigSheet::ActivePage() const
{
    // Before the first show, m_current is -1, so this returns null.
    return m_current >= 0 && m_current < static_cast<int>(m_pages.size()) ? m_pages[static_cast<std::size_t>(m_current)]
                                                                          : nullptr;
}

void CConfigSheet::Activate(int index)
{
    // m_current is set first so ActivePage finds the page; OnSetActive runs last, after the title
    // is set.
    m_current = index;
    CWizardPage* page = ActivePage();
    m_stack->setCurrentWidget(page);
    m_title->setText(page->Title());
    setWindowTitle(page->Title());
    page->OnSetActive();
}

void CConfigSheet::showEvent(QShowEvent* event)
{
    // Only the first show initialises the unit page and opens the front page; later shows keep the
    // current page.
    if (!m_started) {
        m_started = true;
        m_unitPage->m_reconfigure = m_reconfigure;
        m_unitPage->OnInitDialog();
        Activate(0);
    }
    QDialog::showEvent(event);
}

void CConfigSheet::Next()
{
    CWizardPage* page = ActivePage();
    // The same visibility and enabled checks as the button apply when this is called directly; a
    // nonzero OnWizardNext keeps the current page.
    if (!page || !m_next->isVisible() || !m_next->isEnabled() || page->OnWizardNext() != 0)
        return;
    if (m_current + 1 < static_cast<int>(m_pages.size()))
        Activate(m_current + 1);
}

void CConfigSheet::Back()
{
    if (!m_back->isEnabled() || m_current <= 0)
        return;
    Activate(m_current - 1);
}

void CConfigSheet::Finish()
{
    CWizardPage* page = ActivePage();
    if (!page || !m_finish->isVisible() || !m_finish->isEnabled() || !page->OnWizardFinish())
        return;
    done(kIdWizFinish);
}

int CConfigSheet::DoModal()
{
    const int result = exec();
    // Cancel's reject, closing the window and any other result all become kIdCancel.
    return result == kIdWizFinish ? kIdWizFinish : kIdCancel;
}
