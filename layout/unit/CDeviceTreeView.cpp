/*
 * Tree view of the document's units. A bold root carries the document title, with one child per
 * unit sorted by unit ID. Each child keeps its CDeviceMan pointer in Qt::UserRole, and
 * FindUnitItem matches on that pointer. The view registers with its ILayoutDocument, broadcasts
 * the user's own selections with UpdateAllViews, and follows the document's hints in OnUpdate and
 * messages in OnViewMessage. Branch lines are drawn by hand as dots, and the selection colours are
 * hidden while the tree lacks focus.
 */
#include "CDeviceTreeView.h"

#include "CDeviceMan.h"
#include "CShiftJisText.h"
#include "UserMessages.h"

#include <QHeaderView>
#include <QIcon>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

// The tree's pictures, from the program's resources.
QIcon TreeIcon(const char* name)
{
    // Loads ":/artwork/<name>.png" from the resources.
    return QIcon(QStringLiteral(":/artwork/%1.png").arg(QLatin1String(name)));
}

// A line of the tree: every other pixel, as the desktop's trees draw them.
void DotLine(QPainter* painter, QPoint from, QPoint to)
{
    // Only straight lines are handled: equal y means across; anything else is drawn down from.x.
    const bool across = from.y() == to.y();
    const int first = across ? std::min(from.x(), to.x()) : std::min(from.y(), to.y());
    const int last = across ? std::max(from.x(), to.x()) : std::max(from.y(), to.y());
    // Only even coordinates are painted, so dots line up from row to row. For example, x from 3 to
    // 8 paints 4, 6 and 8.
    for (int at = first; at <= last; ++at)
        if (at % 2 == 0)
            painter->drawPoint(across ? QPoint(at, from.y()) : QPoint(from.x(), at));
}

CDeviceMan* UnitOf(const QTreeWidgetItem* item)
{
    // A null item gives a null unit.
    return item ? static_cast<CDeviceMan*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

int UnitId(const CDeviceMan* unit)
{
    // The ID is the value of the unit's kSysUnitNumber system record.
    return static_cast<int>(unit->GetDataMan().SystemRecord(Layout0853::kSysUnitNumber).value);
}

} // namespace

CDeviceTreeView::CDeviceTreeView(ILayoutDocument* document, QWidget* parent) : QTreeWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("UnitTree"));
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    // The original colours are kept so ShowSelection(true) can bring them back.
    m_selectionColours = palette();
    ShowSelection(false);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &CDeviceTreeView::OnSelectionChanged);
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { item->setIcon(0, TreeIcon("folder-open")); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { item->setIcon(0, TreeIcon("folder-closed")); });
    // The document must remove this view again, which the destructor does.
    if (m_document)
        m_document->AddView(this);
    OnInitialUpdate();
}

CDeviceTreeView::~CDeviceTreeView()
{
    if (m_document)
        m_document->RemoveView(this);
}

QString CDeviceTreeView::NoNameText()
{
    return tr("No Name");
}

QString CDeviceTreeView::UnitItemText(const CDeviceMan* unit)
{
    // An empty name gives "No Name" with no ID; otherwise the text is "name(ID=n)".
    const QString name = CShiftJisText::ToUnicode(unit->GetUnitName());
    if (name.isEmpty())
        return NoNameText();
    return QStringLiteral("%1(ID=%2)").arg(name).arg(UnitId(unit));
}

void CDeviceTreeView::OnInitialUpdate()
{
    // Blocked so that clearing the tree and selecting each added item fire no
    // itemSelectionChanged.
    const QSignalBlocker quiet(this);
    clear();
    m_root = new QTreeWidgetItem(this, QStringList(m_document ? m_document->GetTitle() : QString()));
    QFont bold = m_root->font(0);
    bold.setBold(true);
    m_root->setFont(0, bold);
    m_root->setIcon(0, TreeIcon("folder-open"));
    m_root->setExpanded(true);
    // Without a document the tree is just an empty root.
    if (!m_document)
        return;
    for (int slot = 0; slot < m_document->GetUnitSlotCount(); ++slot) {
        // Empty slots have no unit and get no item.
        if (CDeviceMan* unit = m_document->GetUnitAt(slot))
            AddUnitItem(unit, CShiftJisText::ToUnicode(unit->GetUnitName()));
    }
}

QTreeWidgetItem* CDeviceTreeView::FindUnitItem(const CDeviceMan* unit) const
{
    if (!m_root || !unit)
        return nullptr;
    // Only direct children of the root are searched, comparing pointers.
    for (int i = 0; i < m_root->childCount(); ++i) {
        if (UnitOf(m_root->child(i)) == unit)
            return m_root->child(i);
    }
    return nullptr;
}

void CDeviceTreeView::AddUnitItem(CDeviceMan* unit, const QString& name)
{
    // A unit already in the tree keeps its item, so duplicates are ignored.
    if (!m_root || !unit || FindUnitItem(unit))
        return;
    const QString text = name.isEmpty() ? NoNameText() : QStringLiteral("%1(ID=%2)").arg(name).arg(UnitId(unit));
    auto* item = new QTreeWidgetItem(QStringList(text));
    item->setIcon(0, TreeIcon("unit"));
    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(unit)));
    // The new item goes before the first unit with a higher ID; equal IDs go after the existing
    // ones. For example, with IDs 1, 3 and 5, ID 4 goes in at index 2.
    int index = m_root->childCount();
    for (int i = 0; i < m_root->childCount(); ++i) {
        const CDeviceMan* other = UnitOf(m_root->child(i));
        if (other && UnitId(other) > UnitId(unit)) {
            index = i;
            break;
        }
    }
    m_root->insertChild(index, item);
    m_root->setExpanded(true);
    // The new unit becomes the current item.
    SelectUnitItem(unit);
}

void CDeviceTreeView::RemoveUnitItem(CDeviceMan* unit)
{
    if (QTreeWidgetItem* item = FindUnitItem(unit)) {
        // Blocked so that deleting the current item announces no selection.
        const QSignalBlocker quiet(this);
        delete item;
    }
}

void CDeviceTreeView::SelectUnitItem(CDeviceMan* unit)
{
    if (QTreeWidgetItem* item = FindUnitItem(unit))
        setCurrentItem(item);
}

void CDeviceTreeView::SetRootText(const QString& text)
{
    if (m_root)
        m_root->setText(0, text);
}

void CDeviceTreeView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    // One column of the indentation per level, the item's own the rightmost: a line down
    // through the column of every ancestor that has a sibling after it, and in the item's
    // column a line from its sibling above (or parent) and to its sibling below, a line across
    // to the item, and over them the button of an item with children.
    std::vector<QModelIndex> levels;
    // levels runs from the top-level ancestor down to index itself.
    for (QModelIndex at = index; at.isValid(); at = at.parent())
        levels.insert(levels.begin(), at);
    const int indent = indentation();
    const int y = rect.center().y();
    painter->save();
    painter->setPen(palette().color(QPalette::Dark));
    for (std::size_t level = 0; level < levels.size(); ++level) {
        const QModelIndex& at = levels[level];
        // The item's own column ends at rect.right(), and each ancestor sits one indentation
        // further left. For example, with indentation 20, right 59 and three levels, the item's
        // column starts at 40 and its line runs at x=50.
        const int left = rect.right() + 1 - static_cast<int>(levels.size() - level) * indent;
        const int x = left + indent / 2;
        const bool below = at.sibling(at.row() + 1, 0).isValid();
        if (at != index) {
            if (below)
                DotLine(painter, QPoint(x, rect.top()), QPoint(x, rect.bottom()));
            continue;
        }
        // The upper half of the line is drawn only when a sibling or parent sits above, so the
        // root gets none.
        if (at.row() > 0 || at.parent().isValid())
            DotLine(painter, QPoint(x, rect.top()), QPoint(x, y));
        if (below)
            DotLine(painter, QPoint(x, y), QPoint(x, rect.bottom()));
        DotLine(painter, QPoint(x, y), QPoint(left + indent - 2, y));
        if (!model()->hasChildren(index))
            continue;
        // The 9x9 box is centred on the line and always shows a minus; the vertical bar that makes
        // a plus is added only while the item is collapsed.
        const QRect button(x - 4, y - 4, 9, 9);
        painter->fillRect(button, palette().color(QPalette::Base));
        painter->setPen(palette().color(QPalette::Mid));
        painter->drawRect(button.adjusted(0, 0, -1, -1));
        painter->setPen(palette().color(QPalette::Text));
        painter->drawLine(x - 2, y, x + 2, y);
        if (!isExpanded(index))
            painter->drawLine(x, y - 2, x, y + 2);
        painter->setPen(palette().color(QPalette::Dark));
    }
    painter->restore();
}

void CDeviceTreeView::focusInEvent(QFocusEvent* event)
{
    // The selection is visible only while the tree has focus.
    ShowSelection(true);
    QTreeWidget::focusInEvent(event);
}

void CDeviceTreeView::focusOutEvent(QFocusEvent* event)
{
    ShowSelection(false);
    QTreeWidget::focusOutEvent(event);
}

void CDeviceTreeView::ShowSelection(bool shown)
{
    QPalette colours = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        // Hiding paints the highlight in the base and text colours, so a selected item looks
        // unselected.
        colours.setColor(group, QPalette::Highlight,
                         shown ? m_selectionColours.color(group, QPalette::Highlight) : colours.color(group, QPalette::Base));
        colours.setColor(group, QPalette::HighlightedText,
                         shown ? m_selectionColours.color(group, QPalette::HighlightedText) : colours.color(group, QPalette::Text));
    }
    setPalette(colours);
}

void CDeviceTreeView::OnSelectionChanged()
{
    // Only a choice the user makes here travels to the other views.
    CDeviceMan* unit = UnitOf(currentItem());
    // Selections made in code, from updates or AddUnitItem, happen without focus and are not
    // echoed. That keeps views from bouncing the message back and forth.
    if (!m_document || !unit || !hasFocus())
        return;
    m_document->UpdateAllViews(this, UM_UNITSELECTED, unit);
    // Focus is taken back once the other views have handled the message.
    setFocus(Qt::OtherFocusReason);
}

void CDeviceTreeView::OnUpdate(ILayoutView* sender, int hint, CDeviceMan* unit)
{
    // The view's own broadcasts come back here too and are ignored.
    if (sender == this)
        return;
    switch (hint) {
    case UM_DOCSAVED:
        // Saving may change the title, so the root is relabelled.
        SetRootText(m_document ? m_document->GetTitle() : QString());
        break;
    case UM_UNITADDED:
        if (unit) {
            AddUnitItem(unit, CShiftJisText::ToUnicode(unit->GetUnitName()));
            // Also selects a unit that AddUnitItem skipped as already present.
            SelectUnitItem(unit);
        }
        break;
    case UM_UNITSELECTED:
        SelectUnitItem(unit);
        break;
    case UM_UNITDELETED:
        RemoveUnitItem(unit);
        break;
    case UM_DOCLOADED:
        // Loading rebuilds the whole tree from the document.
        OnInitialUpdate();
        break;
    default:
        break;
    }
}

std::intptr_t CDeviceTreeView::OnViewMessage(unsigned message, std::uintptr_t wParam, std::intptr_t)
{
    const auto which = static_cast<std::intptr_t>(wParam);
    switch (message) {
    case UM_NAMECHANGED: {
        // A wParam from 0 to 19 leaves the tree alone. Any other value refreshes only the item of
        // the unit in slot 0.
        if (which >= 0 && which <= 19)
            return 0;
        CDeviceMan* unit = m_document ? m_document->GetUnitAt(0) : nullptr;
        if (QTreeWidgetItem* item = FindUnitItem(unit)) {
            const QString text = UnitItemText(unit);
            if (item->text(0) != text)
                item->setText(0, text);
        }
        return 0;
    }
    case UM_CONTENTSDELETED:
        // The document is being emptied (File > New, Open): its units are going, whatever
        // the document still holds while it says so.
        if (m_root) {
            const QSignalBlocker quiet(this);
            // takeChildren detaches every unit item, and qDeleteAll frees them; the root stays.
            qDeleteAll(m_root->takeChildren());
        }
        return 0;
    case UM_ONLINE:
        // Only the viewport is repainted; no item is changed.
        viewport()->update();
        return 0;
    default:
        return 0;
    }
}
