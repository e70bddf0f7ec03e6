#pragma once
#include "CHeldKey.h"
#include "CHeldRelease.h"

#include "WinTypes.h"

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <functional>

// The vertical fader of the level editors. It never moves itself in answer to the user: a
// drag or an arrow key asks the owner for a position (positionChanging, already clamped to
// the limits); the owner applies it to its block and sets the fader with SetPos(pos, FALSE).
// When the drag or the key press ends the fader says released(), on which the editors close
// their undo step, so one drag gives one undo step: also when the mouse is taken from it (a
// window over it, the fader hidden or disabled) or the keyboard goes elsewhere in a key press,
// and never before the owner has dealt with the request it was answering. The mouse wheel is
// left to the page.
class CFaderCtrl : public QWidget
{
    Q_OBJECT

public:
    // The notification codes, as the editors' tables name them.
    enum Notification { FDN_POSCHANGING = 4, FDN_RELEASED = 8 };
    // The knob's picture.
    static constexpr int kKnobWidth = 20;
    static constexpr int kKnobHeight = 30;
    // The knob's centre travels from this far below the top to this far above the bottom.
    static constexpr int kTravelTopMargin = 16;
    static constexpr int kTravelBottomMargin = 14;

    explicit CFaderCtrl(QWidget* parent = nullptr);
    ~CFaderCtrl() override;

    // Scale and limits take [min, max]; the scale shows a tick every step.
    void SetRange(int min, int max, int step);
    // Narrower limits than the scale: the knob cannot be moved past them.
    void SetLimits(int min, int max);
    // Clamps pos to the limits; FALSE when that is the current position. With notify the
    // fader only asks its owner (positionChanging) and stays where it is.
    BOOL SetPos(int pos, BOOL notify);
    int GetPos() const { return m_pos; }
    int GetScaleMin() const { return m_scaleMin; }
    int GetScaleMax() const { return m_scaleMax; }
    int GetLimitMin() const { return m_limitMin; }
    int GetLimitMax() const { return m_limitMax; }
    BOOL IsDragging() const { return m_dragging; }

    // Redraws the background for the client rectangle (called on every resize). The travel
    // always follows the widget's current size, also while it is hidden.
    void Layout(const QRect& client);
    int GetTravelTop() const { return kTravelTopMargin; }
    int GetTravelBottom() const { return height() - kTravelBottomMargin; }
    // The y of a position on the scale (scale max at the top).
    int ValueToY(int value) const;
    // The position a mouse at y asks for (not yet clamped to the limits).
    int YToValue(int y) const;
    QRect GetKnobRect(int pos) const;

    // Ends a drag or key press whose mouse or keyboard was taken away (one released(), none
    // when neither was under way).
    void CancelDrag();

    // Moves the desktop's pointer to a global point and says whether it went there: a desktop
    // may refuse (a Wayland session does). Tests put a mover of their own in its place.
    static std::function<bool(const QPoint&)>& PointerMover();

    QSize sizeHint() const override { return QSize(44, 126); }
    QSize minimumSizeHint() const override { return QSize(kKnobWidth + 4, kTravelTopMargin + kTravelBottomMargin + 2); }

signals:
    void positionChanging(int position);
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void RenderBackground(const QRect& client);
    void DrawScale(QPainter& painter, const QRect& client) const;
    void EndDrag();
    void Released();
    void TakeFocus();

    QPixmap m_background;
    int m_scaleMin = 0;
    int m_scaleMax = 100;
    int m_tickStep = 60;
    int m_limitMin = 0;
    int m_limitMax = 100;
    int m_pos = 0;
    BOOL m_dragging = FALSE;
    BOOL m_keyStep = FALSE; // an arrow key asked for a position and has not been let go
    QPoint m_dragPoint;
    // Where the desktop would not move the pointer to the knob: the knob's centre less the
    // point pressed, added to every point of the drag.
    QPoint m_pointerShift;
    CHeldRelease m_release; // released() waits while positionChanging is being answered
    CHeldKey m_heldKey;
};
