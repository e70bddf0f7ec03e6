#pragma once
// The strip above an equaliser graph: one type icon per band of the curve set. A click selects
// the band, a right click asks for its type menu, and pressing on a band not in use (Through)
// offers it for a drag that can be dropped on the graph to choose the band's type: the drag
// starts once the pointer leaves the icon with the button held, through the installed clipboard.
#include <QRect>
#include <QWidget>

class CCurveSet;
class CGraphPoint;

class CEQPointBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFirstIconX = 31;

    explicit CEQPointBar(QWidget* parent = nullptr);

    void SetCurveSet(CCurveSet* curve);
    CCurveSet* GetCurveSet() const { return m_curve; }
    // The band whose icon holds x, y, or null.
    CGraphPoint* PointAt(int x, int y) const;
    int IconRow() const { return height() - 16 < 0 ? 0 : height() - 16; }

signals:
    void pointClicked(CGraphPoint* point);
    void typeMenuRequested(CGraphPoint* point, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The second press of a double click: the bar takes no such press.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The icon column that holds x (from kFirstIconX on), and the rectangle of an icon.
    static int IconIndex(int x);
    QRect IconRect(int index) const;
    void StartDrag();
    void EndDrag();

    CCurveSet* m_curve = nullptr;
    bool m_showHint = false;
    // The band offered for a drag and its icon, while the button is held on it.
    CGraphPoint* m_dragPoint = nullptr;
    QRect m_dragStart;
};
