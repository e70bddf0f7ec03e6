#include "CTmplBrowseDlg.h"

#include "CDev0853.h"
#include "CDriveTree.h"
#include "CTmplFileListCtrl.h"
#include "TemplateHeader.h"
#include "UiHelpers.h"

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

CTmplBrowseDlg::CTmplBrowseDlg(bool xover, QWidget* parent)
    : QDialog(parent), m_xover(xover), m_tree(new CDriveTree), m_list(new CTmplFileListCtrl(xover)),
      m_comment(new QPlainTextEdit), m_preview(new QLabel)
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
    auto* modes = new QButtonGroup(this);
    const QString names[3] = {tr("Large Icons"), tr("List"), tr("Details")};
    for (int mode = 0; mode < 3; ++mode) {
        m_viewButtons[mode] = new QToolButton;
        m_viewButtons[mode]->setText(names[mode]);
        m_viewButtons[mode]->setToolTip(names[mode]);
        m_viewButtons[mode]->setCheckable(true);
        modes->addButton(m_viewButtons[mode], mode);
        header->addWidget(m_viewButtons[mode]);
        connect(m_viewButtons[mode], &QToolButton::clicked, this, [this, mode] { SetViewMode(mode); });
    }
    m_viewButtons[0]->setChecked(true);
    right->addLayout(header);
    right->addWidget(m_list, 1);
    if (xover) {
        m_usableOnly = new QCheckBox(tr("Show only files which can be used"));
        right->addWidget(m_usableOnly);
        connect(m_usableOnly, &QCheckBox::clicked, this, [this] { Refresh(); });
    }
    top->addLayout(right, 3);
    layout->addLayout(top, 1);
    m_comment->setReadOnly(true);
    m_comment->setMaximumHeight(80);
    layout->addWidget(m_comment);
    m_preview->setObjectName(QStringLiteral("Preview"));
    m_preview->setWordWrap(true);
    layout->addWidget(m_preview);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_delete = buttons->addButton(tr("&Delete"), QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    m_ok->setEnabled(false);
    m_delete->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTmplBrowseDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CTmplBrowseDlg::reject);
    connect(m_delete, &QPushButton::clicked, this, &CTmplBrowseDlg::DeleteSelected);
    connect(m_list, &COwningListCtrl::currentRowChanged, this, &CTmplBrowseDlg::OnSelect);
    connect(m_list, &COwningListCtrl::rowActivated, this, [this](int row) {
        if (row >= 0 && row == m_selectedItem && m_ok->isEnabled())
            accept();
    });
    connect(m_tree, &CDriveTree::folderSelected, this, &CTmplBrowseDlg::SetFolder);
}

CTmplBrowseDlg::~CTmplBrowseDlg() = default;

void CTmplBrowseDlg::Init()
{
    const QString start = StoredFolder();
    if (!m_tree->SelectPath(start, false))
        SetFolder(QString());
}

bool CTmplBrowseDlg::UsableOnly() const { return m_usableOnly && m_usableOnly->isChecked(); }

void CTmplBrowseDlg::SetFolder(const QString& folder)
{
    m_folder = folder;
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
    m_list->SetViewMode(mode);
    Refresh();
}

void CTmplBrowseDlg::ListFiles()
{
    m_list->DeleteAllItems();
    // An item without a folder lists nothing (never the process's current folder).
    if (m_folder.isEmpty())
        return;
    const QDir dir(m_folder);
    const QString pattern = m_xover ? QStringLiteral("*.q5x") : QStringLiteral("*.q5c");
    for (const QFileInfo& info : dir.entryInfoList({pattern}, QDir::Files | QDir::Readable, QDir::Name)) {
        TemplateHeader header;
        // A file that cannot be read is left out; the listing goes on.
        if (!ReadTemplateHeader(info.absoluteFilePath(), m_xover, &header))
            continue;
        if (m_xover && UsableOnly() && !IsUsable(header.groupSize))
            continue;
        auto item = std::make_unique<TmplFileItem>();
        item->path = info.absoluteFilePath();
        item->title = info.completeBaseName();
        item->time = info.lastModified();
        item->keyword = header.keyword;
        item->comment = header.comment;
        item->groupSize = header.groupSize;
        m_list->InsertItem(std::move(item));
    }
}

void CTmplBrowseDlg::Refresh()
{
    ListFiles();
    if (m_selectedItem >= m_list->Count())
        m_selectedItem = -1;
    if (m_selectedItem == -1) {
        m_comment->clear();
        m_preview->clear();
        m_ok->setEnabled(false);
        m_delete->setEnabled(false);
        return;
    }
    const int row = m_selectedItem;
    m_list->SelectRow(row);
    OnSelect(row);
}

void CTmplBrowseDlg::OnSelect(int row)
{
    const TmplFileItem* file = m_list->FileAt(row);
    if (!file) {
        m_comment->clear();
        m_preview->clear();
        m_ok->setEnabled(false);
        m_delete->setEnabled(false);
        return;
    }
    m_selectedItem = row;
    TemplateHeader header;
    if (!ReadTemplateHeader(file->path, m_xover, &header))
        return; // the comment and the buttons stay as they were
    m_comment->setPlainText(header.comment);
    m_preview->setText(PreviewText(file->path));
    m_ok->setEnabled(!m_xover || IsUsable(header.groupSize));
    m_delete->setEnabled(QFileInfo(file->path).isWritable());
}

void CTmplBrowseDlg::DeleteSelected()
{
    const TmplFileItem* file = m_list->FileAt(m_selectedItem);
    if (!file || !ConfirmAndRecycleFile(this, file->path))
        return;
    // The same position stays selected, or the new last file.
    const int count = m_list->Count() - 1;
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
    m_chosenComment = m_comment->toPlainText();
}

void CTmplBrowseDlg::accept()
{
    if (!m_ok->isEnabled())
        return;
    TakeSelection();
    StoreFolder(m_folder);
    QDialog::accept();
}

QString CTmplBrowseDlg::PreviewText(const QString& path) const
{
    TemplatePreview preview;
    if (!ReadTemplatePreview(path, m_xover, &preview))
        return tr("The settings of this template cannot be read.");
    QStringList parts;
    if (m_xover) {
        for (const DWORD head : preview.heads) {
            QStringList filters;
            const int high = static_cast<int>(head >> 24), low = static_cast<int>((head >> 16) & 0xFF);
            if (high == 1 || high == 2)
                filters << QStringLiteral("HPF%1").arg(12 * high);
            if (low == 1 || low == 2)
                filters << QStringLiteral("LPF%1").arg(12 * low);
            parts << filters.join(QLatin1Char(' '));
        }
        return tr("%1-way: %2").arg(preview.heads.size()).arg(parts.join(QStringLiteral(" | ")));
    }
    for (int s = 0; s < static_cast<int>(preview.moduleCodes.size()); ++s)
        parts << QStringLiteral("%1 %2").arg(s + 1).arg(QString::fromStdString(CDev0853::GetModuleModelName(preview.moduleCodes[static_cast<std::size_t>(s)])));
    QString text = parts.isEmpty() ? QString() : tr("Slots: %1").arg(parts.join(QStringLiteral(", ")));
    QStringList digital;
    for (int i = 0; i < 12; ++i)
        if (preview.ioConfig & (DWORD{1} << (8 + i)))
            digital << tr("In %1").arg(i + 1);
    for (int j = 0; j < 8; ++j)
        if (preview.ioConfig & (DWORD{1} << j))
            digital << tr("Out %1").arg(j + 1);
    if (!digital.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + tr("Digital: %1").arg(digital.join(QStringLiteral(", ")));
    return text;
}
