#pragma once
#include "CHeldKey.h"
#include "CHeldRelease.h"
#include "WinTypes.h"

#include <QWidget>

class QTimer;

// A pair of arrow buttons that steps a value the owner keeps. Each step asks the owner with
// deltaPos (+1 for the up arrow, -1 for the down arrow). An arrow held with the mouse repeats,
// and its steps grow the longer it is held, as a spin control's do: 5 after two seconds, 20
// after five, so that a long way is gone quickly and a short one still step by step; owners
// that move by whole steps of their own only read the sign. When the user
// lets go the button says released(), on which the editors reopen the undo gate, so that one
// press-and-hold gives one undo step. A press also ends, with its released(), when the mouse or
// the keyboard is taken from it (a window over it, the button hidden or disabled, the keyboard
// gone elsewhere), and never before the owner has dealt with the step it was answering.
class CNotifySpinButton : public QWidget
{
    Q_OBJECT

public:
    explicit CNotifySpinButton(QWidget* parent = nullptr);
    ~CNotifySpinButton() override;

    // The arrow under a point: +1 up, -1 down.
    int ArrowAt(const QPoint& point) const;
    // The arrow held down now (0 none).
    int PressedArrow() const { return m_pressed; }
    // The arrow is held by a key rather than by the mouse.
    bool IsKeyPress() const { return m_pressed != 0 && m_keyHeld; }

    // The size of a step of an arrow held with the mouse for heldMs milliseconds.
    static int HeldStep(int heldMs);
    static constexpr int kFasterAfterMs = 2000;
    static constexpr int kFastestAfterMs = 5000;

    QSize sizeHint() const override { return QSize(12, 18); }
    // A row short of room squeezes its other controls, never the arrows away.
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void deltaPos(int delta);
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

    // Ends a press: stops the repeat and says released() once.
    void EndPress();
    QTimer* RepeatTimer() const { return m_repeat; }
    // Asks the owner for a step of delta; false when the button went while the owner answered.
    bool Ask(int delta);
    // Whether a held arrow's steps grow with the time it is held (on unless a kind says not).
    void SetAccelerated(bool accelerated) { m_accelerated = accelerated; }

private:
    bool Step();

    QTimer* m_repeat;
    int m_pressed = 0;
    bool m_keyHeld = false;
    bool m_away = false; // the held arrow's pointer is off it: the arrow stands up and waits
    bool m_accelerated = true;
    DWORD m_pressedAt = 0; // when the mouse pressed the held arrow
    CHeldRelease m_release; // released() waits while deltaPos is being answered
    CHeldKey m_heldKey;
};
