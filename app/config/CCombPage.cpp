/*
 * Lets the user group consecutive outputs into crossover combinations through an 8x5 grid of
 * radios, one exclusive row per output. m_combination holds 0 None, 1 Single or a group size;
 * OnChoice stores a group's size n in each of its n rows, so walks step from a group's first row
 * by its size. Each choice rewrites the array, re-checks rows, then recomputes enabling and wizard
 * buttons. The sheet receives the array through TakeCombination.
 */
#include "CCombPage.h"

#include "CConfigSheet.h"
#include "CFormTabOrder.h"
#include "CXoverDiagramWnd.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

CCombPage::CCombPage(CConfigSheet* sheet) : CWizardPage(sheet)
{
    setObjectName(QStringLiteral("CombPage"));
    auto* layout = new QHBoxLayout(this);
    auto* grid = new QGridLayout;
    const QString headers[5] = {tr("None"), tr("Single"), tr("2-way'"), tr("3-way'"), tr("4-way'")};
    for (int c = 0; c < 5; ++c)
        grid->addWidget(new QLabel(headers[c]), 0, c + 1, Qt::AlignCenter);
    for (int r = 0; r < 8; ++r) {
        m_rowLabels[r] = new QLabel(tr("Output%1").arg(r + 1));
        grid->addWidget(m_rowLabels[r], r + 1, 0);
        m_groups[r] = new QButtonGroup(this);
        for (int c = 0; c < 5; ++c) {
            m_radios[r][c] = new QRadioButton;
            m_radios[r][c]->setObjectName(QStringLiteral("Choice%1_%2").arg(r).arg(c));
            m_groups[r]->addButton(m_radios[r][c], c);
            grid->addWidget(m_radios[r][c], r + 1, c + 1, Qt::AlignCenter);
            // clicked fires only on user clicks, so the setChecked calls in CheckRow never loop
            // back into OnChoice.
            connect(m_radios[r][c], &QRadioButton::clicked, this, [this, r, c] { OnChoice(r, c); });
        }
    }
    grid->setRowStretch(9, 1);
    m_diagram = new CXoverDiagramWnd;
    for (int r = 0; r < 8; ++r)
        m_diagram->FollowRow(r, m_rowLabels[r]);
    layout->addWidget(m_diagram);
    layout->addLayout(grid, 1);
    // Row by row, each row's radios from None to 4-way.
    std::vector<CTabStop> stops;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 5; ++c)
            stops.push_back({1140 + 5 * r + c, m_radios[r][c]});
    CFormTabOrder::Set(this, stops);
}

QString CCombPage::Title() const { return tr("X-over Combination"); }

void CCombPage::SetOutputCount(int n)
{
    n = std::clamp(n, 0, 8);
    if (n == m_outputCount)
        return;
    if (n < m_outputCount) {
        // Shrinking dissolves every group that would run past the new count, including its members
        // beyond it. For example, a 3-way at rows 4-6 cut to 6 outputs leaves rows 4, 5 and 6
        // None.
        for (int a = 0; a < m_outputCount;) {
            const int size = m_combination[a] >= 2 ? m_combination[a] : 1;
            if (a + size > n)
                for (int k = a; k < a + size && k < 8; ++k)
                    m_combination[k] = 0;
            a += size;
        }
    } else {
        for (int a = m_outputCount; a < n; ++a)
            m_combination[a] = 0;
    }
    m_outputCount = n;
}

void CCombPage::SetAnalogFlags(const int analog[8])
{
    std::copy(analog, analog + 8, m_analog);
    // A group whose members do not all share the first member's analog flag is dissolved. With
    // outputs 7 and 8 digital, a 4-way at rows 4-7 becomes four Nones.
    for (int a = 0; a < 8;) {
        const int n = m_combination[a];
        if (n >= 2) {
            bool mixed = false;
            for (int k = a + 1; k < a + n && k < 8; ++k)
                mixed = mixed || m_analog[k] != m_analog[a];
            if (mixed)
                for (int k = a; k < a + n && k < 8; ++k)
                    m_combination[k] = 0;
            a += n;
        } else {
            ++a;
        }
    }
}

void CCombPage::OnSetActive()
{
    ShowRows();
    CheckRows();
    // This must follow CheckRows, since CheckRow re-enables every radio of its row.
    UpdateEnabling();
    UpdateWizardButtons();
    m_diagram->SetOutputCount(m_outputCount);
    UpdateDiagram();
}

void CCombPage::ShowRows()
{
    for (int r = 0; r < 8; ++r) {
        const bool shown = r < m_outputCount;
        m_rowLabels[r]->setVisible(shown);
        for (QRadioButton* radio : m_radios[r])
            radio->setVisible(shown);
    }
}

void CCombPage::CheckRow(int row)
{
    for (QRadioButton* radio : m_radios[row])
        radio->setEnabled(true);
    const int value = std::clamp(m_combination[row], 0, 4);
    m_radios[row][value]->setChecked(true);
}

void CCombPage::CheckRows()
{
    for (int r = 0; r < m_outputCount; ++r)
        CheckRow(r);
}

void CCombPage::UpdateEnabling()
{
    const int n = m_outputCount;
    for (int r = 0; r < n; ++r)
        for (QRadioButton* radio : m_radios[r])
            radio->setEnabled(true);
    // A group cannot run past the last output.
    for (int back = 1; back <= 3; ++back) {
        const int r = n - back;
        if (r < 0)
            continue;
        for (int c = back + 1; c <= 4; ++c)
            m_radios[r][c]->setEnabled(false);
    }
    // Only the first row of a group can be changed.
    for (int a = 0; a < n;) {
        const int size = m_combination[a] >= 2 ? m_combination[a] : 1;
        for (int k = a + 1; k < a + size && k < n; ++k)
            for (QRadioButton* radio : m_radios[k])
                radio->setEnabled(false);
        a += size;
    }
    DisableLinkedPairs();
}

void CCombPage::DisableLinkedPairs()
{
    // Unless both outputs of a pair are unlinked, both rows are locked and no earlier group may
    // reach into them. For example, a linked pair 4-5 bars row 3 from the 2- to 4-way choices and
    // row 2 from 3- and 4-way.
    for (int p = 0; 2 * p + 1 < m_outputCount; ++p) {
        const int first = 2 * p;
        if (m_unlinked[first] && m_unlinked[first + 1])
            continue;
        for (int k = first; k <= first + 1; ++k)
            for (QRadioButton* radio : m_radios[k])
                radio->setEnabled(false);
        for (int back = 1; back <= 3; ++back) {
            const int r = first - back;
            if (r < 0)
                break;
            for (int c = back + 1; c <= 4; ++c)
                m_radios[r][c]->setEnabled(false);
        }
    }
}

bool CCombPage::AllNone() const
{
    for (int r = 0; r < m_outputCount; ++r)
        if (m_combination[r] != 0)
            return false;
    return true;
}

void CCombPage::UpdateWizardButtons()
{
    // With every output None, Finish replaces Next; Back is offered only when the sheet did not
    // start on this page.
    int flags = AllNone() ? CConfigSheet::kFinish : CConfigSheet::kNext;
    if (!m_crossoverMode)
        flags |= CConfigSheet::kBack;
    Sheet()->SetWizardButtons(flags);
}

void CCombPage::UpdateDiagram()
{
    int drawn[8];
    CXoverDiagramWnd::ToDrawn(m_combination, m_outputCount, drawn);
    m_diagram->SetCombination(drawn);
}

void CCombPage::OnChoice(int r, int c)
{
    if (r < 0 || r >= m_outputCount || c < 0 || c > 4)
        return;
    const int d = m_combination[r];
    if (c == d)
        return;
    if (Sheet()->RefuseXoverChange()) {
        // A refused change checks the previous choice again, because the click has already moved
        // the row's check.
        m_radios[r][std::clamp(d, 0, 4)]->setChecked(true);
        return;
    }
    // Shrinking keeps the first c rows at size c and clears the rest. A 4-way at rows 0-3 set to
    // 2-way gives 2, 2, 0, 0; set to Single, it gives 1, 0, 0, 0.
    if (c < d) {
        for (int k = 0; k < d && r + k < 8; ++k) {
            m_combination[r + k] = k < c ? c : 0;
            CheckRow(r + k);
        }
    } else {
        for (int k = 0; k < c && r + k < 8; ++k) {
            const int n = m_combination[r + k];
            // A row that starts another group first clears that group's other rows. For example, a
            // 3-way chosen at row 2 over 2-way groups at rows 2-3 and 4-5 leaves rows 2-4 at 3 and
            // row 5 None.
            if (n > 1) {
                for (int m = r + k + 1; m < r + k + n && m < 8; ++m) {
                    m_combination[m] = 0;
                    CheckRow(m);
                }
            }
            m_combination[r + k] = c;
            CheckRow(r + k);
        }
    }
    UpdateDiagram();
    UpdateEnabling();
    UpdateWizardButtons();
}

int CCombPage::OnWizardNext()
{
    Sheet()->TakeCombination(m_combination);
    return 0;
}

bool CCombPage::OnWizardFinish()
{
    Sheet()->TakeCombination(m_combination);
    return true;
}
