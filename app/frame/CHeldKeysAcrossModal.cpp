#include "CHeldKeysAcrossModal.h"

#include <QKeyEvent>
#include <QWidget>

bool CHeldKeysAcrossModal::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (OnPress(*static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::ShortcutOverride:
        // A fenced key triggers no shortcut either: taken here, it goes on as a press, swallowed.
        if (IsHeldAcross(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyRelease:
        OnRelease(*static_cast<QKeyEvent*>(event));
        break;
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
        FenceKeysDown();
        break;
    case QEvent::EnabledChange:
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            FenceKeysDown();
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

bool CHeldKeysAcrossModal::IsHeldAcross(const QKeyEvent& event) const
{
    const unsigned id = KeyId(event);
    if (!m_fenced.contains(id))
        return false;
    // The server repeats a held key as a release and a press with one time stamp, the toolkit
    // marking the pair only when it sees both at once; a press with neither the mark nor the
    // time stamp of a release the server called a repeat is the key pressed again.
    const auto pair = m_repeatRelease.constFind(id);
    return event.isAutoRepeat() || (pair != m_repeatRelease.constEnd() && *pair == event.timestamp());
}

unsigned CHeldKeysAcrossModal::KeyId(const QKeyEvent& event)
{
    return event.nativeScanCode() != 0 ? event.nativeScanCode() : 0x80000000u | static_cast<unsigned>(event.key());
}

bool CHeldKeysAcrossModal::IsModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch: return true;
    default: return false;
    }
}

// True when the press is swallowed. The same event may pass here more than once on its way
// (the window, the widget, its parents): every step is idempotent.
bool CHeldKeysAcrossModal::OnPress(const QKeyEvent& event)
{
    if (IsModifier(event.key()))
        return false;
    const unsigned id = KeyId(event);
    m_down.insert(id);
    if (IsHeldAcross(event))
        return true;
    m_fenced.remove(id);
    return false;
}

void CHeldKeysAcrossModal::OnRelease(const QKeyEvent& event)
{
    if (IsModifier(event.key()) || event.isAutoRepeat())
        return;
    const unsigned id = KeyId(event);
    if (CHeldKey::StateReader()(event.nativeScanCode()) == CHeldKey::State::Down) {
        m_repeatRelease.insert(id, event.timestamp()); // the release of a repeat's pair
        return;
    }
    m_repeatRelease.remove(id);
    m_down.remove(id);
    m_fenced.remove(id);
}
