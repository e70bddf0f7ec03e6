#pragma once
// The strip above an equaliser graph: one type icon per band of the curve set. A click selects
// the band, a right click asks for its type menu, and pressing on a band not in use (Through)
// starts a drag that can be dropped on the graph to choose the band's type.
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
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void StartDrag(CGraphPoint* point);

    CCurveSet* m_curve = nullptr;
    bool m_showHint = false;
};
