#include "CWholeTitleFilter.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// An empty row across a message box's layout, as wide as the box's title needs.
class CTitleRoom final : public QSpacerItem
{
public:
    explicit CTitleRoom(int width) : QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed) {}
};

} // namespace

int CWholeTitleFilter::TitleWidth(const QWidget* window)
{
    // Title bars commonly use a bold face of the interface font; the allowance covers the
    // window icon and three buttons whatever the decoration's theme.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int buttons = 4 * (metrics.height() + 16);
    int width = metrics.horizontalAdvance(window->windowTitle()) + buttons + 32;
    if (const QScreen* screen = window->screen())
        width = std::min(width, screen->availableGeometry().width());
    return width;
}

void CWholeTitleFilter::FitBeforeShowing(QWidget* dialog)
{
    const QRect placed = dialog->geometry();
    // What the dialog's own show changed in its contents is laid out now, while it is still off
    // the screen, rather than by a resize once it is up.
    if (QLayout* layout = dialog->layout())
        layout->activate();
    const int needed = TitleWidth(dialog);
    if (dialog->width() < needed) {
        if (dialog->minimumWidth() == dialog->maximumWidth())
            dialog->setFixedWidth(needed); // message boxes fix their own size
        else
            dialog->resize(needed, dialog->height());
    }
    // A dialog the toolkit placed (over its parent, or in the middle of the screen) keeps the
    // centre it was placed at; one the program placed keeps its corner.
    if (dialog->size() == placed.size() || dialog->testAttribute(Qt::WA_Moved))
        return;
    QRect centred(QPoint(), dialog->size());
    centred.moveCenter(placed.center());
    if (const QScreen* screen = dialog->screen()) {
        const QRect area = screen->availableGeometry();
        centred.moveLeft(std::max(area.left(), std::min(centred.left(), area.right() + 1 - centred.width())));
        centred.moveTop(std::max(area.top(), std::min(centred.top(), area.bottom() + 1 - centred.height())));
    }
    dialog->move(centred.topLeft());
}

void CWholeTitleFilter::MakeRoomForTitle(QMessageBox* box)
{
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    const int width = std::max(0, TitleWidth(box) - margins.left() - margins.right());
    for (int i = 0; i < grid->count(); ++i)
        if (auto* room = dynamic_cast<CTitleRoom*>(grid->itemAt(i))) {
            room->changeSize(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
            grid->invalidate();
            return;
        }
    grid->addItem(new CTitleRoom(width), grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
}

QWidget* CWholeTitleFilter::DialogOf(const QWindow* window)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return qobject_cast<QDialog*>(widget);
    return nullptr;
}

bool CWholeTitleFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || event->spontaneous())
        return QObject::eventFilter(watched, event);
    // Before the box's own show sizes it.
    if (auto* box = qobject_cast<QMessageBox*>(watched))
        MakeRoomForTitle(box);
    // The native window's show comes after the widget's (its layout, title and placement done)
    // and before the window system is asked to map it.
    else if (watched->isWindowType())
        if (QWidget* dialog = DialogOf(static_cast<QWindow*>(watched)))
            FitBeforeShowing(dialog);
    return QObject::eventFilter(watched, event);
}
