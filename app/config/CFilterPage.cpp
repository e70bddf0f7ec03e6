/*
 * Lets the user choose, for each of up to eight crossover outputs, a 12 or 24 dB high-pass and
 * low-pass slope, or a template file that sets them for a whole group of outputs. SetCombination
 * and LoadSlopes fill the per-output flag arrays, where m_known holds each output's group size: 0
 * unused, 1 single, 2 or more in a group, -1 for an output cleared when the groups change.
 * OnSetActive then shows the rows and draws the diagram. Each click passes the sheet's
 * RefuseXoverChange before it changes a flag, and OnWizardFinish hands the flags and template
 * paths back to the sheet.
 */
#include "CFilterPage.h"

#include "CConfigSheet.h"
#include "CFormTabOrder.h"
#include "CXoverDiagramWnd.h"
#include "CXoverTmplBrowseDlg.h"
#include "KeepPlace.h"
#include "TemplateHeader.h"
#include "UiHelpers.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kCaptionMargin = 12;
}

CFilterPage::CFilterPage(CConfigSheet* sheet) : CWizardPage(sheet)
{
    setObjectName(QStringLiteral("FilterPage"));
    auto* layout = new QHBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    // Grid columns: 0 holds the output name, 1 to 4 the slopes in header order, 5 the template
    // check and 6 the template button; row 0 holds the headers.
    const QString headers[4] = {tr("HPF12"), tr("HPF24"), tr("LPF12"), tr("LPF24")};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(new QLabel(headers[c]), 0, c + 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(tr("Template")), 0, 5, Qt::AlignCenter);
    for (int r = 0; r < 8; ++r) {
        // Output r sits on grid row 1 + 2r with its separator line on the row below, so output 2
        // (r = 1) is on row 3 and its line on row 4.
        const int row = 1 + 2 * r;
        m_rowLabels[r] = new QLabel(tr("Output%1").arg(r + 1));
        grid->addWidget(m_rowLabels[r], row, 0);
        for (int c = 0; c < 4; ++c) {
            // Slope boxes are indexed by column first, then by output.
            m_slopeBoxes[c][r] = new QCheckBox;
            m_slopeBoxes[c][r]->setObjectName(QStringLiteral("Slope%1_%2").arg(r).arg(c));
            grid->addWidget(m_slopeBoxes[c][r], row, c + 1, Qt::AlignCenter);
            connect(m_slopeBoxes[c][r], &QCheckBox::clicked, this, [this, r, c] { OnSlopeBox(r, static_cast<Column>(c)); });
        }
        m_templateBoxes[r] = new QCheckBox;
        grid->addWidget(m_templateBoxes[r], row, 5, Qt::AlignCenter);
        connect(m_templateBoxes[r], &QCheckBox::clicked, this, [this, r] { OnTemplateCheck(r); });
        m_templateButtons[r] = new QPushButton(QStringLiteral("-----"));
        m_templateButtons[r]->setFixedWidth(140);
        grid->addWidget(m_templateButtons[r], row, 6);
        connect(m_templateButtons[r], &QPushButton::clicked, this, [this, r] { OnTemplateButton(r); });
        if (r < 7) {
            m_separators[r] = new QFrame;
            m_separators[r]->setFrameShape(QFrame::HLine);
            m_separators[r]->setFrameShadow(QFrame::Sunken);
            // A line hidden inside a group keeps its room: the rows stand at one pitch.
            KeepPlaceWhenHidden(m_separators[r]);
            grid->addWidget(m_separators[r], row + 1, 0, 1, 7);
        }
    }
    // Rows 0 to 16 hold headers, outputs and lines; the stretch on row 17 keeps them packed at the
    // top.
    grid->setRowStretch(17, 1);
    m_diagram = new CXoverDiagramWnd;
    for (int r = 0; r < 8; ++r)
        m_diagram->FollowRow(r, m_rowLabels[r]);
    layout->addWidget(m_diagram);
    layout->addLayout(grid, 1);
    // Column by column as the template lists them, each from the first output down: Template,
    // LPF24, HPF24, LPF12, HPF12, then the template buttons.
    std::vector<CTabStop> stops;
    // Adds eight stops, one per output from the first down, with ids firstId to firstId + 7.
    const auto column = [&stops](int firstId, const auto& controls) {
        for (int r = 0; r < 8; ++r)
            stops.push_back({firstId + r, controls[r]});
    };
    column(1030, m_templateBoxes);
    column(1020, m_slopeBoxes[kLpf24]);
    column(1010, m_slopeBoxes[kHpf24]);
    column(1042, m_slopeBoxes[kLpf12]);
    column(3001, m_slopeBoxes[kHpf12]);
    column(2483, m_templateButtons);
    CFormTabOrder::Set(this, stops);
}

QString CFilterPage::Title() const { return tr("X-over Slope"); }

// Any value other than the first three columns gives the LPF24 flags.
int* CFilterPage::Flags(Column column)
{
    switch (column) {
    case kHpf12: return m_hpf12;
    case kHpf24: return m_hpf24;
    case kLpf12: return m_lpf12;
    default: return m_lpf24;
    }
}

// A group's first output holds its size; 0, 1 and -1 all count as a single output.
int CFilterPage::GroupSize(int output) const
{
    return m_known[output] >= 2 ? m_known[output] : 1;
}

// Rebuilds the groups from v, one entry per output, keeping the slopes and templates of outputs
// whose entry is unchanged. A new group of n gets chained 12 dB filters: for n = 3 the first
// output has only LPF12, the middle one both, the last only HPF12. A single output gets LPF12 and
// an unused one no filter.
void CFilterPage::SetCombination(const int v[8])
{
    for (int a = 0; a < m_outputCount && a < 8;) {
        // An unused output drops any flags left from before.
        if (m_known[a] == 0) {
            m_template[a] = m_hpf12[a] = m_hpf24[a] = m_lpf12[a] = m_lpf24[a] = 0;
        }
        if (m_known[a] == v[a]) {
            ++a;
            continue;
        }
        m_hpf24[a] = m_lpf24[a] = 0;
        m_templatePaths[a].clear();
        // Members of the old group are marked -1, which no size of 0 or more matches, so they are
        // rebuilt when the loop reaches them.
        if (m_known[a] > 1)
            for (int k = a + 1; k < a + m_known[a] && k < 8; ++k)
                m_known[k] = -1;
        if (v[a] == 0 || v[a] == 1) {
            m_known[a] = v[a];
            m_template[a] = 0;
            m_hpf12[a] = 0;
            m_lpf12[a] = v[a] == 1;
            m_hpf24[a] = m_lpf24[a] = 0;
            ++a;
            continue;
        }
        const int n = v[a];
        // Outputs the new group covers lose any group size they held before.
        for (int k = a; k < a + n && k < 8; ++k)
            if (m_known[k] > 0)
                m_known[k] = -1;
        for (int i = 0; i < n && a + i < m_outputCount && a + i < 8; ++i) {
            const int m = a + i;
            m_known[m] = v[m];
            m_template[m] = 0;
            m_lpf12[m] = i != n - 1;
            m_hpf12[m] = i != 0;
            m_hpf24[m] = m_lpf24[m] = 0;
        }
        a += n;
    }
}

void CFilterPage::LoadSlopes(const int hpf12[8], const int lpf12[8], const int hpf24[8], const int lpf24[8])
{
    for (int a = 0; a < m_outputCount && a < 8; ++a) {
        // Only outputs in use take slopes; unused and cleared outputs keep theirs.
        if (m_known[a] <= 0)
            continue;
        // A side is 12 or 24 dB, never both; a crossover output keeps at least one filter.
        const int h12 = hpf12[a] && !hpf24[a], l12 = lpf12[a] && !lpf24[a];
        const int h24 = hpf24[a] ? 1 : 0, l24 = lpf24[a] ? 1 : 0;
        // With no filter at all in the input, the output keeps the slopes it had.
        if (!(h12 || l12 || h24 || l24))
            continue;
        m_hpf12[a] = h12;
        m_lpf12[a] = l12;
        m_hpf24[a] = h24;
        m_lpf24[a] = l24;
    }
}

void CFilterPage::OnSetActive()
{
    UpdateWizardButtons();
    for (int r = 0; r < 8; ++r) {
        const bool shown = r < m_outputCount;
        m_rowLabels[r]->setVisible(shown);
        for (auto& column : m_slopeBoxes)
            column[r]->setVisible(shown);
        m_templateBoxes[r]->setVisible(shown);
        m_templateButtons[r]->setVisible(shown);
    }
    UpdateControls();
    m_diagram->SetOutputCount(m_outputCount);
    // Cleared outputs (-1) count as unused for the diagram.
    int known[8];
    for (int a = 0; a < 8; ++a)
        known[a] = std::max(m_known[a], 0);
    int drawn[8];
    CXoverDiagramWnd::ToDrawn(known, m_outputCount, drawn);
    m_diagram->SetCombination(drawn);
    UpdateDiagram();
}

void CFilterPage::UpdateDiagram()
{
    m_diagram->SetSlopes(m_hpf12, m_lpf12, m_hpf24, m_lpf24);
}

void CFilterPage::CheckBoxes(int output)
{
    for (int c = 0; c < 4; ++c)
        m_slopeBoxes[c][output]->setChecked(Flags(static_cast<Column>(c))[output] != 0);
}

void CFilterPage::UpdateControls()
{
    for (int a = 0; a < m_outputCount; ++a) {
        // Slope boxes are live only for an output in use whose slopes no template fixes.
        const bool enabled = m_known[a] > 0 && !m_template[a];
        for (int c = 0; c < 4; ++c)
            m_slopeBoxes[c][a]->setEnabled(enabled);
        CheckBoxes(a);
    }
    for (int a = 0; a < m_outputCount;) {
        const int value = std::max(m_known[a], 0);
        // For a single or unused output, the line below it shows unless it is the last row shown,
        // and the template check is live only when the output is in use.
        if (value < 2) {
            if (a < 7)
                m_separators[a]->setVisible(a < m_outputCount - 1);
            m_templateBoxes[a]->setEnabled(value != 0);
            m_templateBoxes[a]->setChecked(m_template[a] != 0);
            m_templateButtons[a]->setEnabled(m_template[a] != 0);
            UpdateTemplateCaption(a, 0);
            ++a;
            continue;
        }
        const int n = value;
        m_templateBoxes[a]->setEnabled(true);
        m_templateBoxes[a]->setChecked(m_template[a] != 0);
        m_templateButtons[a]->setEnabled(m_template[a] != 0);
        UpdateTemplateCaption(a, 0);
        for (int m = 1; m < n && a + m < 8; ++m) {
            m_templateBoxes[a + m]->setEnabled(false);
            m_templateBoxes[a + m]->setChecked(m_template[a] != 0);
            m_templateButtons[a + m]->setEnabled(false);
            UpdateTemplateCaption(a, m);
        }
        for (int m = 0; m < n - 1 && a + m < 7; ++m)
            m_separators[a + m]->setVisible(false);
        if (a + n - 1 < 7)
            m_separators[a + n - 1]->setVisible(a + n < m_outputCount);
        a += n;
    }
}

// a is the group's first output and m the offset of the member whose button is labelled; the path
// is stored only at the first output.
void CFilterPage::UpdateTemplateCaption(int a, int m)
{
    QString caption;
    const QString& path = m_templatePaths[a];
    // The first button shows dashes without a template, the file's title once one is chosen, and a
    // prompt while none is.
    if (m == 0) {
        if (!m_template[a])
            caption = QStringLiteral("-----");
        else if (!path.isEmpty())
            caption = GetFileTitle(path);
        else
            caption = tr("Click Here");
    } else {
        // Members show the group's file title only while their own template flag is set.
        caption = !path.isEmpty() && m_template[a + m] ? GetFileTitle(path) : QStringLiteral("-----");
    }
    QPushButton* button = m_templateButtons[a + m];
    button->setText(FitTextToWidth(button, button->width(), caption, nullptr, kCaptionMargin));
}

void CFilterPage::OnSlopeBox(int k, Column column)
{
    if (k < 0 || k >= m_outputCount)
        return;
    QCheckBox* box = m_slopeBoxes[column][k];
    // The callback puts the box back to its stored flag; when the sheet refuses, nothing else
    // changes.
    if (Sheet()->RefuseXoverChange([&] { box->setChecked(Flags(column)[k] != 0); }))
        return;
    int* flags = Flags(column);
    flags[k] = box->isChecked() ? 1 : 0;
    // A side's 12 and 24 dB boxes pair up: checking one clears the other and keeps this one on, so
    // a side never has both.
    const Column partner = column == kHpf12 ? kHpf24 : column == kHpf24 ? kHpf12 : column == kLpf12 ? kLpf24 : kLpf12;
    int* partnerFlags = Flags(partner);
    if (partnerFlags[k]) {
        partnerFlags[k] = 0;
        flags[k] = 1;
    } else if (!(m_hpf12[k] || m_hpf24[k] || m_lpf12[k] || m_lpf24[k])) {
        flags[k] = 1; // an output of a crossover keeps at least one filter
    }
    // All four boxes are redrawn, since the partner may have changed.
    CheckBoxes(k);
    UpdateDiagram();
}

void CFilterPage::OnTemplateCheck(int k)
{
    if (k < 0 || k >= m_outputCount)
        return;
    if (Sheet()->RefuseXoverChange([&] { m_templateBoxes[k]->setChecked(m_template[k] != 0); }))
        return;
    m_template[k] = m_templateBoxes[k]->isChecked() ? 1 : 0;
    // The members follow the first output of the group.
    const int n = GroupSize(k);
    // Each member's slope boxes are locked while the template is on, and its caption follows.
    for (int m = 0; m < n && k + m < m_outputCount; ++m) {
        const int o = k + m;
        m_template[o] = m_template[k];
        m_templateBoxes[o]->setChecked(m_template[o] != 0);
        for (int c = 0; c < 4; ++c)
            m_slopeBoxes[c][o]->setEnabled(!m_template[o]);
        UpdateTemplateCaption(k, m);
    }
    // Only this button opens the browser; the members' buttons stay disabled.
    m_templateButtons[k]->setEnabled(m_template[k] != 0);
    UpdateWizardButtons();
}

// The path is kept at the group's first output k and each member's caption is redrawn; Finish is
// checked again, since it depends on the file.
void CFilterPage::SetTemplatePath(int k, const QString& path)
{
    m_templatePaths[k] = path;
    const int n = GroupSize(k);
    for (int m = 0; m < n && k + m < m_outputCount; ++m)
        UpdateTemplateCaption(k, m);
    UpdateWizardButtons();
}

void CFilterPage::OnTemplateButton(int k)
{
    if (Sheet()->RefuseXoverChange())
        return;
    CXoverTmplBrowseDlg browser(Sheet()->AppSettings(), this);
    // Cleared or unused outputs (-1 or 0) ask for a single-output template.
    browser.SetRequiredGroupSize(std::max(m_known[k], 1));
    if (browser.exec() == QDialog::Accepted)
        SetTemplatePath(k, browser.ChosenPath());
}

void CFilterPage::UpdateWizardButtons()
{
    // Finish is disabled while any output with a template and a live button has a file that cannot
    // be read or does not fit. Each successful read also loads that group's slopes from the file,
    // so this check is also what applies a template's slopes.
    int flags = CConfigSheet::kFinish;
    for (int i = 0; i < m_outputCount; ++i) {
        if (m_template[i] && m_templateButtons[i]->isEnabled() && !ReadTemplateSlopes(i)) {
            flags = CConfigSheet::kDisabledFinish;
            break;
        }
    }
    // Back is offered only outside slope mode.
    if (!m_slopeMode)
        flags |= CConfigSheet::kBack;
    Sheet()->SetWizardButtons(flags);
}

bool CFilterPage::ReadTemplateSlopes(int i)
{
    const QString& path = m_templatePaths[i];
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    TemplateHeader header;
    std::vector<DWORD> heads;
    // The file must exist and its header's group size must equal this output's group size.
    if (!ReadXoverTemplateHeads(path, &header, &heads) || header.groupSize != GroupSize(i))
        return false;
    for (int j = 0; j < static_cast<int>(heads.size()) && i + j < 8; ++j) {
        const int o = i + j;
        // A head's top byte gives the high-pass and the next byte the low-pass: 0 none, 1 12 dB, 2
        // 24 dB, and any other value leaves that side as it is. A head with 2 in the top byte and
        // 1 in the next sets HPF24 and LPF12.
        const int high = static_cast<int>(heads[j] >> 24);
        const int low = static_cast<int>((heads[j] >> 16) & 0xFF);
        if (high == 0 || high == 1 || high == 2) {
            m_hpf12[o] = high == 1;
            m_hpf24[o] = high == 2;
        }
        if (low == 0 || low == 1 || low == 2) {
            m_lpf12[o] = low == 1;
            m_lpf24[o] = low == 2;
        }
        CheckBoxes(o);
    }
    UpdateDiagram();
    return true;
}

bool CFilterPage::OnWizardFinish()
{
    // 24 dB flags go to slope group A and 12 dB flags to group B; a template path is passed only
    // for outputs whose template flag is set, and an empty one otherwise.
    Sheet()->SetSlopeGroupA(m_hpf24, m_lpf24);
    Sheet()->SetSlopeGroupB(m_hpf12, m_lpf12);
    for (int o = 0; o < 8; ++o)
        Sheet()->m_xoverTemplates[o] = m_template[o] ? m_templatePaths[o] : QString();
    return true;
}
