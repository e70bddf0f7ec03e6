#pragma once
// The window of one response graph: it hosts a CResponseGraph, lays its plot out with the
// graphs' margins and paints it.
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void LayoutPlot();

    std::unique_ptr<CResponseGraph> m_graph;
};
