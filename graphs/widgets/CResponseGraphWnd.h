#pragma once
// The window of one response graph: it hosts a CResponseGraph, lays its plot out with the
// graphs' margins and paints it. As the other graph windows, it takes the keyboard focus when
// the pointer rests on it for the hover time, and keeps the keys it is given to itself.
#include <QTimer>
#include <QWidget>

#include <memory>

class CEQMan;
class CResponseGraph;

class CResponseGraphWnd : public QWidget {
    Q_OBJECT
public:
    CResponseGraphWnd(CEQMan* manager, int index, QWidget* parent = nullptr);
    ~CResponseGraphWnd() override;

    CResponseGraph* GetGraph() const { return m_graph.get(); }

    // The pointer came to rest: the window takes the focus and the graph hears the tick.
    void FireHoverTimer();
    bool IsHoverTimerRunning() const { return m_hover.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LayoutPlot();
    // The mouse went elsewhere: a read-out ends as on a capture loss.
    void EndReadOut();

    std::unique_ptr<CResponseGraph> m_graph;
    QTimer m_hover;
};
