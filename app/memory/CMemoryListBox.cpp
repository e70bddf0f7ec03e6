#include "CMemoryListBox.h"

#include "FitTextToWidth.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <utility>

namespace {

// Draws a row as the memory bar shows it: the name part and the crossfade part, the current
// memory bold on a filled background, the selected row framed or highlighted.
class CMemoryRowDelegate final : public QStyledItemDelegate
{
public:
    explicit CMemoryRowDelegate(CMemoryListBox* list) : QStyledItemDelegate(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(option.rect.width(), QFontMetrics(m_list->font()).height() + 2);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        const bool selected = option.state & QStyle::State_Selected;
        const bool current = row == m_list->CurrentMemoryRow();
        const QPalette& colours = option.palette;
        painter->save();
        // Every row stands on the list's own background; only the current memory, when it is
        // the selected row too, is highlighted. Another selected row is framed instead.
        const bool highlighted = current && selected;
        painter->fillRect(option.rect, colours.color(highlighted ? QPalette::Highlight : QPalette::Base));
        if (selected && !current) {
            painter->setPen(colours.color(QPalette::Highlight));
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        painter->setFont(current ? m_list->BoldFont() : m_list->font());
        painter->setPen(colours.color(highlighted ? QPalette::HighlightedText : QPalette::Text));
        const QRect nameRect = option.rect.adjusted(CMemoryListBox::kTextIndent, 0, -CMemoryListBox::kCrossfadeWidth, 0);
        const QRect fadeRect(option.rect.right() - 34, option.rect.top(), 35, option.rect.height());
        const QFontMetrics metrics(painter->font());
        painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, m_list->ShownRowText(row));
        painter->drawText(fadeRect, Qt::AlignLeft | Qt::AlignVCenter,
                          FitTextToWidth(metrics, fadeRect.width(), CMemoryListBox::CrossfadeText(m_list->Crossfade(row))));
        painter->restore();
    }

private:
    CMemoryListBox* m_list;
};

} // namespace

CMemoryListBox::CMemoryListBox(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("MemoryList"));
    setItemDelegate(new CMemoryRowDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // The rows end their texts with an ellipsis where the list is narrow: nothing to scroll to.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < kRows; ++row)
        addItem(QString());
}

QFont CMemoryListBox::BoldFont() const
{
    QFont bold = font();
    bold.setBold(true);
    return bold;
}

QString CMemoryListBox::CrossfadeText(int tenths)
{
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

QString CMemoryListBox::RowText(int row) const
{
    if (!Valid(row))
        return QString();
    return IsProtected(row) ? Name(row) + tr(" (Protected)") : Name(row);
}

QString CMemoryListBox::ShownRowText(int row) const
{
    const QFont shownFont = row == m_currentRow ? BoldFont() : font();
    return FitTextToWidth(QFontMetrics(shownFont), NameRect(row).width() - kTextIndent, RowText(row));
}

void CMemoryListBox::Repaint(int row)
{
    if (QListWidgetItem* row_item = item(row))
        row_item->setText(RowText(row));
}

void CMemoryListBox::SetName(int row, const QString& name)
{
    if (!Valid(row))
        return;
    m_names[static_cast<std::size_t>(row)] = name;
    Repaint(row);
}

void CMemoryListBox::SetProtected(int row, bool isProtected)
{
    if (!Valid(row))
        return;
    m_protected[static_cast<std::size_t>(row)] = isProtected;
    Repaint(row);
}

void CMemoryListBox::SetCrossfade(int row, int tenths)
{
    if (!Valid(row))
        return;
    m_crossfades[static_cast<std::size_t>(row)] = tenths;
    Repaint(row);
}

void CMemoryListBox::SetCurrentRow(int row)
{
    if (Valid(row))
        m_currentRow = row;
    viewport()->update();
}

QRect CMemoryListBox::NameRect(int row) const
{
    return visualRect(model()->index(row, 0)).adjusted(0, 0, -kCrossfadeWidth, 0);
}

QRect CMemoryListBox::CrossfadeRect(int row) const
{
    const QRect whole = visualRect(model()->index(row, 0));
    return QRect(whole.right() - kCrossfadeWidth + 1, whole.top(), kCrossfadeWidth, whole.height());
}

void CMemoryListBox::mousePressEvent(QMouseEvent* event)
{
    // Only the left button chooses a row; the others leave the list as it is.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    m_clickInName = event->position().x() < viewport()->width() - kCrossfadeWidth;
    m_clickPressed = true;
    QListWidget::mousePressEvent(event);
}

void CMemoryListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !std::exchange(m_clickPressed, false))
        return;
    const int row = indexAt(event->position().toPoint()).row();
    if (Valid(row))
        emit rowClicked(row);
}

void CMemoryListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QListWidget::mouseDoubleClickEvent(event);
    // The release that ends a double click is no second click. It may never come here: the
    // recall or the store asks first, and the question takes it.
    m_clickPressed = false;
    const int row = indexAt(event->position().toPoint()).row();
    if (Valid(row))
        emit rowDoubleClicked(row);
}

bool CMemoryListBox::event(QEvent* event)
{
    // A modal window takes the mouse, and with it the release of a press held here.
    if (event->type() == QEvent::WindowBlocked)
        m_clickPressed = false;
    return QListWidget::event(event);
}

QItemSelectionModel::SelectionFlags CMemoryListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // A row is chosen, never unchosen: Ctrl with a click or a key chooses as they do alone.
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    if (command & QItemSelectionModel::Deselect)
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return command;
}

void CMemoryListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2) {
        emit renameRequested();
        return;
    }
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    // Moving to another row with the keys selects it as a click does.
    if (currentRow() >= 0 && currentRow() != before)
        emit rowClicked(currentRow());
}
