#pragma once
#include "CHeldKey.h"

#include <QHash>
#include <QObject>
#include <QSet>

class QKeyEvent;

// A key pressed before a modal window opened or closed, and still held after it, steps nothing
// anywhere until it is let go and pressed again. Otherwise the keyboard's repeats of a key held
// on an editor walk whatever takes the keyboard next: the link's error window, the status window
// after Retry (its tree expands), and once that has gone the diagram, whose selection walks on
// and opens editor after editor. The keys down are kept from the program's own key events;
// whenever a modal window opens or closes (a window is blocked or unblocked, or disabled or
// enabled under a window that keeps the program waiting), those keys are fenced: their presses
// are swallowed, their releases pass, and a release that lets go (see CHeldKey) lifts the fence.
class CHeldKeysAcrossModal final : public QObject
{
    Q_OBJECT

public:
    explicit CHeldKeysAcrossModal(QObject* parent = nullptr) : QObject(parent) {}

    // Whether a press only repeats a key held across a modal window (it is swallowed).
    bool IsHeldAcross(const QKeyEvent& event) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A physical key: the desktop's code where it gives one, else the toolkit's key.
    static unsigned KeyId(const QKeyEvent& event);
    static bool IsModifier(int key);
    bool OnPress(const QKeyEvent& event);
    void OnRelease(const QKeyEvent& event);
    void FenceKeysDown() { m_fenced.unite(m_down); }

    QSet<unsigned> m_down;
    QSet<unsigned> m_fenced;
    // The time stamp of each key's last release that the desktop called a repeat (the key
    // still down).
    QHash<unsigned, unsigned long> m_repeatRelease;
};
