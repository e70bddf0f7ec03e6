/*
 * Builds the configuration sheet's unit page: a byte-limited name field, a choice between a new
 * unit and a template, nine slot lists and a template button. The slot lists are filled from
 * per-slot module tables, and the static helpers map between module codes and list positions
 * through the same tables. OnInitDialog seeds each list and records the starting positions. The
 * radio buttons and list changes then set the sheet's wizard buttons. OnWizardNext and
 * OnWizardFinish both call WriteBack, which copies the codes, name, unit id and template path into
 * the sheet.
 */
#include "CUnitPage.h"

#include "CConfigSheet.h"
#include "CDeviceMan.h"
#include "CFormTabOrder.h"
#include "CShiftJisLimit.h"
#include "CUnitTmplBrowseDlg.h"
#include "UiHelpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

struct ModuleEntry
{
    const char* model;
    int code;
};

constexpr int kBlankCode = 7;
// Each table pairs a model label with its module code, and every table starts with the blank
// entry, code 7.
constexpr ModuleEntry kInputCards[] = {{"Blank", 7}, {"Q-140", 1}, {"Q-152", 2}, {"Q-167DN", 9}, {"Q-238T", 3}, {"Q-245LX", 10}};
constexpr ModuleEntry kWideInputCards[] = {{"Blank", 7},   {"Q-140", 1}, {"Q-152", 2},   {"Q-167DN", 9}, {"Q-238T", 3},
                                           {"Q-245LX", 10}, {"Q-384", 4}, {"Q-397DN", 12}, {"Q-316LX", 11}};
constexpr ModuleEntry kOutputCards[] = {{"Blank", 7}, {"Q-384", 4}, {"Q-397DN", 12}, {"Q-316LX", 11}};
constexpr ModuleEntry kControlCards[] = {{"Blank", 7}, {"Q-420", 6}, {"Q-436", 13}, {"Q-458MK", 14}};

struct SlotList
{
    const ModuleEntry* entries;
    int count;
};

// Slots 0-3 take the input list, 4-5 the wide input list, 6-7 the output list, and 8 or higher the
// control list. For example, slot 5 gets the nine-entry wide list.
SlotList ListOf(int slot)
{
    if (slot < 4)
        return {kInputCards, static_cast<int>(std::size(kInputCards))};
    if (slot < 6)
        return {kWideInputCards, static_cast<int>(std::size(kWideInputCards))};
    if (slot < 8)
        return {kOutputCards, static_cast<int>(std::size(kOutputCards))};
    return {kControlCards, static_cast<int>(std::size(kControlCards))};
}

constexpr int kCaptionMargin = 12;

} // namespace

int CUnitPage::ListCount(int slot) { return ListOf(slot).count; }

// Returns the first entry holding the code, or 0, which is the blank entry in every list. For
// example, slot 6 with code 12 gives 2, and code 5 becomes 4 and gives 1.
int CUnitPage::CodeToListIndex(int slot, int code)
{
    if (code == 5)
        code = 4; // the older code of the same output card
    const SlotList list = ListOf(slot);
    for (int i = 0; i < list.count; ++i)
        if (list.entries[i].code == code)
            return i;
    return 0;
}

int CUnitPage::ListIndexToCode(int slot, int index)
{
    const SlotList list = ListOf(slot);
    // An index outside the list, such as -1 from an empty box, gives the blank code.
    return index >= 0 && index < list.count ? list.entries[index].code : kBlankCode;
}

CUnitPage::CUnitPage(CConfigSheet* sheet) : CWizardPage(sheet)
{
    setObjectName(QStringLiteral("UnitPage"));
    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    // Alt+N is the sheet's Next.
    auto* nameLabel = new QLabel(tr("Unit N&ame:"));
    m_nameEdit = new QLineEdit;
    CShiftJisLimit::Apply(m_nameEdit, CDeviceMan::kNameLength);
    nameLabel->setBuddy(m_nameEdit);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_nameEdit);
    layout->addLayout(nameRow);

    m_newRadio = new QRadioButton(tr("Create Ne&w"));
    m_templateRadio = new QRadioButton(tr("Create &from Template"));
    auto* source = new QButtonGroup(this);
    source->addButton(m_newRadio, 0);
    source->addButton(m_templateRadio, 1);
    m_newRadio->setChecked(true);
    layout->addWidget(m_newRadio);

    auto* modules = new QGroupBox;
    auto* grid = new QGridLayout(modules);
    grid->addWidget(new QLabel(tr("Intput")), 0, 0);
    grid->addWidget(new QLabel(tr("Output")), 0, 2);
    grid->addWidget(new QLabel(tr("Control")), 5, 2);
    // Slots 0-5 fill rows 1-6 of the left columns, and slots 6-7 fill rows 1-2 on the right. Slot
    // 8 sits at row 6, under the label at row 5.
    for (int slot = 0; slot < 9; ++slot) {
        m_lists[slot] = new QComboBox;
        m_lists[slot]->setObjectName(QStringLiteral("Slot%1").arg(slot + 1));
        const SlotList list = ListOf(slot);
        for (int i = 0; i < list.count; ++i) {
            const QString model = QString::fromLatin1(list.entries[i].model);
            // Each item's data holds its code, and only the blank entry's label is translated.
            m_lists[slot]->addItem(list.entries[i].code == kBlankCode ? tr("Blank") : model, list.entries[i].code);
        }
        auto* label = new QLabel(tr("Slot %1").arg(slot + 1));
        if (slot < 6) {
            grid->addWidget(label, slot + 1, 0);
            grid->addWidget(m_lists[slot], slot + 1, 1);
        } else if (slot < 8) {
            grid->addWidget(label, slot - 5, 2);
            grid->addWidget(m_lists[slot], slot - 5, 3);
        } else {
            grid->addWidget(label, 6, 2);
            grid->addWidget(m_lists[slot], 6, 3);
        }
        connect(m_lists[slot], &QComboBox::currentIndexChanged, this, [this] { OnModuleChanged(); });
    }
    layout->addWidget(modules);

    layout->addWidget(m_templateRadio);
    m_templateButton = new QPushButton(QStringLiteral("-----"));
    m_templateButton->setObjectName(QStringLiteral("TemplateButton"));
    m_templateButton->setMinimumWidth(240);
    layout->addWidget(m_templateButton);
    layout->addStretch(1);
    // Each control is paired with an id for the tab order; the slots take 2962 to 2970.
    std::vector<CTabStop> stops{{1000, m_nameEdit}, {1002, m_newRadio}, {1003, m_templateRadio}};
    for (int slot = 0; slot < 9; ++slot)
        stops.push_back({2962 + slot, m_lists[slot]});
    stops.push_back({2483, m_templateButton});
    CFormTabOrder::Set(this, stops);

    connect(m_newRadio, &QRadioButton::clicked, this, [this] { OnCreateNew(); });
    connect(m_templateRadio, &QRadioButton::clicked, this, [this] { OnCreateFromTemplate(); });
    connect(m_templateButton, &QPushButton::clicked, this, [this] { OnBrowseTemplate(); });
    // The wizard can be resized: the caption is cut again to each width the button takes.
    m_templateButton->installEventFilter(this);
}

bool CUnitPage::eventFilter(QObject* watched, QEvent* event)
{
    // The event is still passed on, so the button handles its own resize as usual.
    if (watched == m_templateButton && event->type() == QEvent::Resize)
        ShowTemplateCaption();
    return CWizardPage::eventFilter(watched, event);
}

void CUnitPage::SetTemplateCaptionText(const QString& caption)
{
    m_templateCaption = caption;
    ShowTemplateCaption();
}

void CUnitPage::ShowTemplateCaption()
{
    // The text is always cut from the whole caption, so a widened button shows more of it again.
    m_templateButton->setText(FitTextToWidth(m_templateButton, m_templateButton->width(), m_templateCaption, nullptr, kCaptionMargin));
}

QString CUnitPage::Title() const { return tr("Unit Configuration"); }

void CUnitPage::OnInitDialog()
{
    for (int slot = 0; slot < 9; ++slot) {
        // A prefilled page shows the sheet's codes, and any other page starts each slot at the
        // blank entry. The blocker keeps OnModuleChanged from firing here, and the recorded
        // positions are what IsModuleSelectionChanged compares against.
        const int index = m_prefilled ? CodeToListIndex(slot, Sheet()->m_moduleCodes[slot]) : 0;
        const QSignalBlocker block(m_lists[slot]);
        m_lists[slot]->setCurrentIndex(index);
        m_initialSelections[slot] = index;
    }
    // When reconfiguring, the template choice is unavailable.
    m_templateRadio->setEnabled(!m_reconfigure);
}

void CUnitPage::OnSetActive()
{
    // The chosen mode's enabled controls and wizard buttons are applied again each time the page
    // is shown.
    if (m_templateRadio->isChecked())
        OnCreateFromTemplate();
    else
        OnCreateNew();
}

void CUnitPage::OnCreateNew()
{
    m_templateButton->setEnabled(false);
    SetTemplateCaptionText(QStringLiteral("-----"));
    for (QComboBox* list : m_lists)
        list->setEnabled(true);
    // The wizard buttons are worked out again for the current slot choices.
    OnModuleChanged();
}

void CUnitPage::OnCreateFromTemplate()
{
    m_templateButton->setEnabled(true);
    for (QComboBox* list : m_lists)
        list->setEnabled(false);
    if (m_templatePath.isEmpty())
        SetTemplateCaptionText(tr("Click Here"));
    else
        SetTemplateCaption(m_templatePath);
    // Only emptiness is checked here; UpdateTemplateButtons also requires the path to name an
    // existing file.
    Sheet()->SetWizardButtons(m_templatePath.isEmpty() ? CConfigSheet::kDisabledFinish : CConfigSheet::kFinish);
}

void CUnitPage::SetTemplateCaption(const QString& path)
{
    const QString title = GetFileTitle(path);
    if (title.isEmpty())
        return; // the caption stays as it was
    SetTemplateCaptionText(title);
}

void CUnitPage::UpdateTemplateButtons()
{
    // Finish is enabled only when the path names an existing regular file.
    const bool usable = !m_templatePath.isEmpty() && QFileInfo(m_templatePath).isFile();
    Sheet()->SetWizardButtons(usable ? CConfigSheet::kFinish : CConfigSheet::kDisabledFinish);
}

void CUnitPage::SetTemplatePath(const QString& path)
{
    m_templatePath = path;
    SetTemplateCaption(path);
    UpdateTemplateButtons();
}

void CUnitPage::OnBrowseTemplate()
{
    CUnitTmplBrowseDlg browser(Sheet()->AppSettings(), this);
    // On cancel, the template path stays as it was.
    if (browser.exec() == QDialog::Accepted)
        SetTemplatePath(browser.ChosenPath());
}

bool CUnitPage::IsModuleSelectionChanged() const
{
    for (int slot = 0; slot < 9; ++slot)
        if (m_lists[slot]->currentIndex() != m_initialSelections[slot])
            return true;
    return false;
}

void CUnitPage::OnModuleChanged()
{
    if (!m_newRadio->isChecked())
        return;
    // A prefilled page whose slots are all unchanged disables Finish; any change, or a page that
    // was not prefilled, offers Next.
    if (m_prefilled && !IsModuleSelectionChanged())
        Sheet()->SetWizardButtons(CConfigSheet::kDisabledFinish);
    else
        Sheet()->SetWizardButtons(CConfigSheet::kNext);
}

int CUnitPage::OnWizardNext()
{
    // WriteBack runs first so that m_moduleCodes holds the current choices before they go to the
    // sheet.
    WriteBack(Sheet());
    if (m_newRadio->isChecked()) {
        // Only a new unit sends the fixed counts 12 and 8 and its codes to the sheet; a template
        // unit skips both.
        Sheet()->SetChannelCounts(12, 8);
        Sheet()->SetModuleCodes(m_moduleCodes);
    }
    return 0;
}

bool CUnitPage::OnWizardFinish()
{
    WriteBack(Sheet());
    return true;
}

void CUnitPage::WriteBack(CConfigSheet* sheet)
{
    for (int slot = 0; slot < 9; ++slot)
        m_moduleCodes[slot] = ListIndexToCode(slot, m_lists[slot]->currentIndex());
    // The first id not marked used is taken, numbered from 1; if every id is used, m_unitId keeps
    // its value.
    for (int i = 0; i < 1; ++i) {
        if (!m_unitIdUsed[i]) {
            sheet->m_unitId = i + 1;
            break;
        }
    }
    // The name is cut to 20 characters.
    sheet->m_unitName = m_nameEdit->text().left(20);
    // The template path is kept only in template mode and is cleared otherwise.
    sheet->m_templatePath = m_templateRadio->isChecked() ? m_templatePath : QString();
}
