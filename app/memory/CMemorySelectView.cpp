/*
 * Builds the form inside the memory bar and turns what happens in the list into memory actions. A
 * click on the row that is already selected starts a 200 ms single-shot timer, and the timer's id
 * picks the name editor or the crossfade editor. A double click stops that timer and instead
 * recalls that row, or stores to it when the buffer is edited. Change and Store pass the 0-based
 * row plus one to the document as the memory number. The in-place editors are made on first use
 * over the list's viewport, and when one closes the main window gets a message that carries only
 * the row.
 */
#include "CMemorySelectView.h"

#include "CCrossfadeDlg.h"
#include "CDeviceMan.h"
#include "CFormLetters.h"
#include "CFormTabOrder.h"
#include "CMemoryListBox.h"
#include "CMiraDoc.h"
#include "CShiftJisLimit.h"
#include "IMainWindowSink.h"
#include "NumberParsing.h"
#include "UserMessages.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The layout leaves this many pixels of spacing left of the list, and paintEvent draws the numbers
// 1 to 16 into that gap.
constexpr int kNumberColumn = 50; // the memory numbers stand left of the list
} // namespace

CMemorySelectView::CMemorySelectView(CMiraDoc& document, IMainWindowSink* frame, QWidget* parent)
    : QWidget(parent),
      m_document(document),
      m_frame(frame),
      m_store(new QPushButton(tr("&Store"), this)),
      m_change(new QPushButton(tr("&Change"), this)),
      m_crossfadeHead(new QLabel(tr("Crossfade\nTime(Sec)"), this)),
      m_list(new CMemoryListBox(this)),
      m_clickTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("MemorySelectView"));
    m_store->setObjectName(QStringLiteral("MemoryStore"));
    m_change->setObjectName(QStringLiteral("MemoryChange"));
    CFormLetters::Give(m_store, this);
    CFormLetters::Give(m_change, this);
    m_crossfadeHead->setAlignment(Qt::AlignRight | Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_crossfadeHead);
    auto* listRow = new QHBoxLayout;
    listRow->addSpacing(kNumberColumn);
    listRow->addWidget(m_list);
    layout->addLayout(listRow, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_change);
    buttons->addWidget(m_store);
    layout->addLayout(buttons);
    // The form's hidden "Compare" box has no stand-in here.
    CFormTabOrder::Set(this, {{2420, m_store}, {2631, m_change}, {2416, m_list}});

    m_clickTimer->setSingleShot(true);
    m_clickTimer->setInterval(kClickDelayMs);
    // The lambda reads m_pendingTimer when the timer fires, not when it is connected, so each
    // StartClickTimer call decides which editor opens.
    connect(m_clickTimer, &QTimer::timeout, this, [this] { OnTimer(m_pendingTimer); });
    connect(m_list, &CMemoryListBox::rowClicked, this, &CMemorySelectView::OnRowClicked);
    connect(m_list, &CMemoryListBox::rowDoubleClicked, this, &CMemorySelectView::OnRowDoubleClicked);
    // F2 opens the name editor at once, with no click delay, because it calls OnTimer directly.
    connect(m_list, &CMemoryListBox::renameRequested, this, [this] { OnTimer(kRenameTimer); });
    connect(m_change, &QPushButton::clicked, this, &CMemorySelectView::OnChange);
    connect(m_store, &QPushButton::clicked, this, &CMemorySelectView::OnStore);
    // Runs once at the end of construction so the buttons start out disabled or labelled to match
    // the document.
    UpdateButtons();
}

void CMemorySelectView::SelectRow(int row)
{
    if (row < 0 || row >= CMemoryListBox::kRows)
        return;
    // SetCurrentRow marks the bold current memory that the list draws. setCurrentRow two lines
    // down moves Qt's own current item and selection. SelectRow needs both calls.
    m_list->SetCurrentRow(row);
    m_selectedRow = row;
    m_list->setCurrentRow(row);
}

void CMemorySelectView::SetEdited(bool edited)
{
    m_edited = edited;
    UpdateButtons();
}

int CMemorySelectView::GetSelection() const
{
    const int row = m_list->currentRow();
    // When the list has no current item, currentRow() returns -1, and the last row this view
    // recorded is used instead.
    return row >= 0 ? row : m_selectedRow;
}

void CMemorySelectView::UpdateButtons()
{
    if (!m_document.HasUnit()) {
        CFormLetters::SetText(m_change, tr("&Change"));
        m_change->setEnabled(false);
        m_store->setEnabled(false);
        return;
    }
    const int selected = GetSelection();
    // The list's bold current row is compared with the selection. For example, with memory 5
    // current, row 4 selected and no edits, the button reads Change and Change and Store are both
    // disabled.
    const bool isCurrent = selected == m_list->CurrentMemoryRow();
    CFormLetters::SetText(m_change, isCurrent && m_edited ? tr("&Trash") : tr("&Change"));
    // A recall from here also ends the showing of a stored memory.
    const bool active = !isCurrent || m_edited;
    m_change->setEnabled(active);
    // The store right is asked for the memory of the row (0-15).
    m_store->setEnabled(active && m_document.CanStoreMemory(selected));
}

void CMemorySelectView::OnChange()
{
    if (m_document.HasUnit())
        m_document.RecallMemory(GetSelection() + 1, TRUE, TRUE, TRUE);
}

void CMemorySelectView::OnStore()
{
    if (m_document.HasUnit())
        m_document.StoreMemory(GetSelection() + 1, TRUE, TRUE);
}

void CMemorySelectView::OnRowClicked(int row)
{
    if (!m_document.HasUnit())
        return;
    // A second click on the selected row edits it, unless a double click follows.
    if (row == m_selectedRow)
        StartClickTimer(m_list->ClickedInName() ? kRenameTimer : kCrossfadeTimer);
    m_selectedRow = row;
    if (m_list->currentRow() != row)
        m_list->setCurrentRow(row);
    UpdateButtons();
}

void CMemorySelectView::StartClickTimer(int id)
{
    m_pendingTimer = id;
    m_clickTimer->start();
}

void CMemorySelectView::OnRowDoubleClicked(int row)
{
    // The first click of a double click may have started the timer. Stopping it here keeps an
    // editor from opening 200 ms later.
    m_clickTimer->stop();
    m_pendingTimer = 0;
    if (!m_document.HasUnit())
        return;
    m_selectedRow = row;
    if (m_list->currentRow() != row)
        m_list->setCurrentRow(row);
    UpdateButtons();
    // A disabled Change button means the selected row is the current memory and nothing is edited,
    // so neither a recall nor a store has anything to do.
    if (!m_change->isEnabled())
        return;
    if (!m_document.IsBufferEdited())
        m_document.RecallMemory(row + 1, TRUE, TRUE, TRUE);
    else if (m_document.CanStoreMemory(row))
        m_document.StoreMemory(row + 1, TRUE, TRUE);
}

bool CMemorySelectView::CanEditNames() const
{
    return m_document.HasUnit() && m_document.CanEditNames();
}

void CMemorySelectView::OnTimer(int id)
{
    m_clickTimer->stop();
    m_pendingTimer = 0;
    // The editors open only while a unit is present and the document allows name editing. The
    // pending timer is cleared either way.
    if (!CanEditNames())
        return;
    if (id == kRenameTimer)
        OpenNameEditor();
    else if (id == kCrossfadeTimer)
        OpenCrossfadeEditor();
}

void CMemorySelectView::OpenNameEditor()
{
    // Each editor is made once, as a child of the list's viewport so it sits over the rows, and is
    // reused on later opens.
    if (!m_nameEdit) {
        m_nameEdit = new CInplaceEdit(m_list->viewport());
        m_nameEdit->setObjectName(QStringLiteral("MemoryNameEdit"));
        CShiftJisLimit::Apply(m_nameEdit, CDeviceMan::kNameLength);
        m_nameEdit->SetNotifyMessage(UM_INPLACEEDITDONE);
        connect(m_nameEdit, &CInplaceEdit::editDone, this, &CMemorySelectView::OnEditDone);
    }
    const int row = GetSelection();
    m_nameEdit->setFont(m_list->font());
    // The editor opens over the name part of the selected row with the memory's current name. For
    // a protected row that is the name without " (Protected)".
    m_nameEdit->Start(m_list->NameRect(row), m_list->Name(row));
}

void CMemorySelectView::OpenCrossfadeEditor()
{
    if (!m_crossfadeEdit) {
        m_crossfadeEdit = new CInplaceEdit(m_list->viewport());
        m_crossfadeEdit->setObjectName(QStringLiteral("MemoryCrossfadeEdit"));
        // Four characters are enough for the longest time, "10.0".
        m_crossfadeEdit->setMaxLength(4);
        m_crossfadeEdit->SetNotifyMessage(UM_CROSSFADEEDITDONE);
        connect(m_crossfadeEdit, &CInplaceEdit::editDone, this, &CMemorySelectView::OnEditDone);
    }
    const int row = GetSelection();
    // The editor opens showing the stored time as text. For example, 35 tenths opens as "3.5".
    m_crossfadeStart = CMemoryListBox::CrossfadeText(m_list->Crossfade(row));
    m_crossfadeEdit->setFont(m_list->font());
    m_crossfadeEdit->Start(m_list->CrossfadeRect(row), m_crossfadeStart);
}

QString CMemorySelectView::GetNameEditText() const
{
    return m_nameEdit ? m_nameEdit->text() : QString();
}

bool CMemorySelectView::ParseCrossfadeEdit(int* tenths) const
{
    if (!m_crossfadeEdit)
        return false;
    // Qt turns characters that Latin-1 cannot hold into '?' here.
    const QByteArray text = m_crossfadeEdit->text().toLatin1();
    double seconds = 0.0;
    // Esc and an empty edit change nothing, and a typing error is no 0.0 s.
    if (text.trimmed().isEmpty() || !ParseNumber(text.constData(), &seconds))
        return false;
    // Tenths, truncated, onto the 0.5 s grid from 0.0 to 10.0 s as the crossfade dialog does.
    *tenths = CCrossfadeDlg::SnapTenths(static_cast<int>(std::clamp(seconds * 10.0, -1.0, 101.0)));
    return true;
}

void CMemorySelectView::OnEditDone(unsigned message)
{
    if (!m_frame)
        return;
    const int row = GetSelection();
    if (message == UM_INPLACEEDITDONE) {
        // An empty name is not reported. The message carries only the row, and the new text stays
        // in the editor, where GetNameEditText reads it.
        if (!GetNameEditText().isEmpty())
            m_frame->SendMessage(UM_NAMECHANGED, static_cast<std::uintptr_t>(row), 0);
    } else if (message == UM_CROSSFADEEDITDONE) {
        int tenths = 0;
        // The parsed value is used only to decide whether to report. For example, "2.37" gives 23
        // tenths before snapping, and "abc" or an empty edit sends nothing.
        if (ParseCrossfadeEdit(&tenths))
            m_frame->SendMessage(UM_MEMORYATTRCHANGED, static_cast<std::uintptr_t>(row), 0);
    }
}

void CMemorySelectView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // The list's viewport origin is mapped into this widget's coordinates so that each number
    // lines up with its row.
    const QPoint origin = m_list->viewport()->mapTo(this, QPoint(0, 0));
    for (int row = 0; row < CMemoryListBox::kRows; ++row) {
        const QRect rowRect = m_list->visualRect(m_list->model()->index(row, 0));
        if (!rowRect.isValid())
            continue;
        const QRect box(origin.x() - kNumberColumn, origin.y() + rowRect.top(), kNumberColumn - 3, rowRect.height());
        // A row that is scrolled partly outside the list's frame gets no number, so no digit is
        // drawn beside the border.
        if (box.bottom() > m_list->geometry().bottom() || box.top() < m_list->geometry().top())
            continue;
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, QString::number(row + 1));
    }
}

void CMemorySelectView::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepting the event keeps it from reaching the parent widget, so no context menu opens over
    // the form.
    event->accept();
}
