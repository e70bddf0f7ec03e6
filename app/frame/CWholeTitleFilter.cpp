#include "CWholeTitleFilter.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>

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

void CWholeTitleFilter::Widen(QWidget* window)
{
    const int needed = TitleWidth(window);
    if (window->width() >= needed && window->minimumWidth() >= needed)
        return;
    if (window->minimumWidth() == window->maximumWidth()) {
        // Message boxes fix their own size.
        window->setFixedWidth(std::max(needed, window->width()));
        return;
    }
    window->setMinimumWidth(needed);
    if (window->width() < needed)
        window->resize(needed, window->height());
}

bool CWholeTitleFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::WindowTitleChange:
        if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow() && dialog->isVisible())
            Widen(dialog);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
