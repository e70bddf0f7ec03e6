/*
 * A dialog for choosing a template file: the drive tree picks the folder, the list shows that
 * folder's ".q5x" or ".q5c" files with the keyword and group size from their headers, and a
 * read-only box shows the chosen file's comment. SetFolder, the view buttons and the usable-only
 * box each end in Refresh, which lists the folder again and restores the choice by its row index.
 * OnSelect enables OK only for a crossover template that IsUsable accepts (unit templates always
 * pass), and Delete only for a writable file. Accepting copies the choice into the m_chosen
 * members and stores the folder as the crossover-template folder, in both modes.
 */
#include "CTmplBrowseDlg.h"

#include "CDriveTree.h"
#include "CFormTabOrder.h"
#include "CTmplFileListCtrl.h"
#include "CommandIds.h"
#include "IAppSettings.h"
#include "TemplateHeader.h"
#include "UiHelpers.h"
#include "ViewKindText.h"
#include "ViewModePicture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A view button: its picture with a frame around it, as in a tool bar.
constexpr QSize kViewButtonSize(24, 22);

} // namespace

// The usable-only box exists only for crossover templates; otherwise m_usableOnly stays null and
// UsableOnly() gives false.
CTmplBrowseDlg::CTmplBrowseDlg(bool xover, IAppSettings* settings, QWidget* parent)
    : QDialog(parent), m_xover(xover), m_settings(settings), m_tree(new CDriveTree), m_list(new CTmplFileListCtrl(xover)),
      m_comment(new QPlainTextEdit)
{
    setWindowTitle(tr("Create from Template"));
    resize(680, 440);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("Folder")));
    left->addWidget(m_tree, 1);
    top->addLayout(left, 2);
    auto* right = new QVBoxLayout;
    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(tr("Template Files")));
    header->addStretch(1);
    // The view switch: a row of three picture buttons, one of them pressed, each named by its tip.
    auto* modes = new QButtonGroup(this);
    auto* views = new QHBoxLayout;
    views->setSpacing(0);
    for (int mode = 0; mode < 3; ++mode) {
        QToolButton* button = m_viewButtons[mode] = new QToolButton;
        const QString name = ViewKindText(ID_UNIT_LIST_ICONS + mode);
        button->setIcon(ViewModePicture(mode));
        button->setIconSize(kViewModePictureSize);
        button->setFixedSize(kViewButtonSize);
        button->setAutoRaise(true);
        button->setToolTip(name);
        button->setAccessibleName(name);
        button->setCheckable(true);
        // The button group is exclusive, so checking one view button unchecks the others.
        modes->addButton(button, mode);
        views->addWidget(button);
        // A click goes through SetViewMode, which also relists the folder.
        connect(button, &QToolButton::clicked, this, [this, mode] { SetViewMode(mode); });
    }
    header->addLayout(views);
    // The first button matches the list's starting mode of large icons.
    m_viewButtons[0]->setChecked(true);
    right->addLayout(header);
    right->addWidget(m_list, 1);
    if (xover) {
        m_usableOnly = new QCheckBox(tr("Show only files which can be used"));
        right->addWidget(m_usableOnly);
        // Each click relists the folder with or without the files IsUsable rejects.
        connect(m_usableOnly, &QCheckBox::clicked, this, [this] { Refresh(); });
    }
    top->addLayout(right, 3);
    layout->addLayout(top, 1);
    m_comment->setReadOnly(true);
    m_comment->setMaximumHeight(80);
    layout->addWidget(m_comment);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_delete = buttons->addButton(tr("&Delete"), QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    // Both stay disabled until a file is selected.
    m_ok->setEnabled(false);
    m_delete->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTmplBrowseDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CTmplBrowseDlg::reject);
    connect(m_delete, &QPushButton::clicked, this, &CTmplBrowseDlg::DeleteSelected);
    connect(m_list, &COwningListCtrl::selectionChanged, this, &CTmplBrowseDlg::OnSelect);
    // A double click takes only the row already selected, and only while OK is enabled, so an
    // unusable template never closes the dialog.
    connect(m_list, &COwningListCtrl::rowActivated, this, [this](int row) {
        if (row >= 0 && row == m_selectedItem && m_ok->isEnabled())
            accept();
    });
    connect(m_tree, &CDriveTree::folderSelected, this, &CTmplBrowseDlg::SetFolder);
    // The folder tree stands where the template without a unit on line has its shell-folder
    // tree; the view buttons, which the dialog makes itself, come last.
    CFormTabOrder::Set(this, {{2493, m_tree},
                              {1263, m_list},
                              {2210, m_usableOnly},
                              {1, m_ok},
                              {2, buttons->button(QDialogButtonBox::Cancel)},
                              {1113, m_delete},
                              {1100, m_comment},
                              {ID_UNIT_LIST_ICONS, m_viewButtons[0]},
                              {ID_UNIT_LIST_LIST, m_viewButtons[1]},
                              {ID_UNIT_LIST_REPORT, m_viewButtons[2]}});
    // The list has the keyboard when the dialog opens.
    m_list->setFocus();
}

CTmplBrowseDlg::~CTmplBrowseDlg() = default;

void CTmplBrowseDlg::Init()
{
    const QString start = m_settings ? m_settings->GetXoverTemplateDir() : QString();
    // The start folder is the crossover-template folder in both modes; when it can be selected,
    // nothing more is done here.
    if (m_tree->SelectPath(start, false))
        return;
    // A folder that is gone leaves the deepest folder above it selected, which the tree has
    // listed already unless it was the one selected before.
    const QString left = m_tree->GetItemPath(m_tree->currentItem());
    if (left.isEmpty() || left != m_folder)
        SetFolder(left);
}

// Without the box, as for unit templates, nothing is filtered.
bool CTmplBrowseDlg::UsableOnly() const { return m_usableOnly && m_usableOnly->isChecked(); }

void CTmplBrowseDlg::SetFolder(const QString& folder)
{
    m_folder = folder;
    // The old row index belongs to the old folder, so the choice is dropped.
    m_selectedItem = -1;
    m_ok->setEnabled(false);
    m_delete->setEnabled(false);
    Refresh();
}

void CTmplBrowseDlg::SetViewMode(int mode)
{
    if (mode < 0 || mode > 2)
        return;
    m_viewButtons[mode]->setChecked(true);
    // The list's mode is set before relisting, and the same row index stays selected.
    m_list->SetViewMode(mode);
    Refresh();
}

void CTmplBrowseDlg::ListFiles()
{
    // Clearing also drops any header sort, so the files come in the name order QDir gives.
    m_list->DeleteAllItems();
    // An item without a folder lists nothing (never the process's current folder).
    if (m_folder.isEmpty())
        return;
    const QDir dir(m_folder);
    const QString pattern = m_xover ? QStringLiteral("*.q5x") : QStringLiteral("*.q5c");
    // Only readable files that match the pattern are listed, sorted by name.
    for (const QFileInfo& info : dir.entryInfoList({pattern}, QDir::Files | QDir::Readable, QDir::Name)) {
        TemplateHeader header;
        // A file that cannot be opened is left out; the listing goes on.
        if (!ReadTemplateHeader(info.absoluteFilePath(), m_xover, &header))
            continue;
        // Unusable files are hidden only for crossover templates, and only while the box is
        // checked.
        if (m_xover && UsableOnly() && !IsUsable(header.groupSize))
            continue;
        auto item = std::make_unique<TmplFileItem>();
        item->path = info.absoluteFilePath();
        // The title drops only the last extension: "a.b.q5x" shows as "a.b".
        item->title = info.completeBaseName();
        item->time = info.lastModified();
        item->keyword = header.keyword;
        item->groupSize = header.groupSize;
        m_list->InsertItem(std::move(item));
    }
}

void CTmplBrowseDlg::Refresh()
{
    ListFiles();
    // A row index past the new list is dropped: with 4 files left, index 4 becomes -1.
    if (m_selectedItem >= m_list->Count())
        m_selectedItem = -1;
    if (m_selectedItem == -1) {
        // Nothing chosen: the first file has the focus, ready for the keys.
        m_list->FocusRow(0);
        m_comment->clear();
        m_ok->setEnabled(false);
        m_delete->setEnabled(false);
        return;
    }
    const int row = m_selectedItem;
    // OnSelect is called directly too, so the comment and buttons follow the restored row.
    m_list->SelectRow(row);
    OnSelect(row);
}

void CTmplBrowseDlg::OnSelect(int row)
{
    // With no file at row, as for -1, the comment clears and both buttons disable.
    const TmplFileItem* file = m_list->FileAt(row);
    if (!file) {
        m_comment->clear();
        m_ok->setEnabled(false);
        m_delete->setEnabled(false);
        return;
    }
    // The row is kept as chosen before the header is read, so a failed read still leaves it
    // chosen.
    m_selectedItem = row;
    TemplateHeader header;
    if (!ReadTemplateHeader(file->path, m_xover, &header))
        return; // the comment and the buttons stay as they were
    m_comment->setPlainText(header.comment);
    // Unit templates are always usable; a crossover template needs IsUsable to accept its group
    // size.
    m_ok->setEnabled(!m_xover || IsUsable(header.groupSize));
    // Delete is offered only for a file that may be written.
    m_delete->setEnabled(QFileInfo(file->path).isWritable());
}

void CTmplBrowseDlg::DeleteSelected()
{
    const TmplFileItem* file = m_list->FileAt(m_selectedItem);
    if (!file || !ConfirmAndRecycleFile(this, file->path))
        return;
    // The same position stays selected, or the new last file.
    const int count = m_list->Count() - 1;
    // Example: of 5 files, deleting index 4 leaves count 4, so index 3 is selected; deleting the
    // only file gives -1.
    if (m_selectedItem >= count)
        m_selectedItem = count - 1;
    Refresh();
}

void CTmplBrowseDlg::TakeSelection()
{
    const TmplFileItem* file = m_list->FileAt(m_selectedItem);
    if (!file)
        return;
    m_chosenPath = file->path;
    m_chosenKeyword = file->keyword;
    // The comment is taken from the box, which holds the chosen file's header comment.
    m_chosenComment = m_comment->toPlainText();
}

void CTmplBrowseDlg::accept()
{
    // Enter with OK disabled leaves the dialog open.
    if (!m_ok->isEnabled())
        return;
    TakeSelection();
    // The folder is stored as the crossover-template folder in both modes.
    if (m_settings)
        m_settings->SetXoverTemplateDir(m_folder);
    QDialog::accept();
}
