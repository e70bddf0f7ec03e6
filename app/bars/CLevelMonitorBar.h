#pragma once
#include <QDockWidget>

class CLevelView;

// The "Level Monitor View" docking bar; its one view fills it.
class CLevelMonitorBar : public QDockWidget
{
    Q_OBJECT

public:
    explicit CLevelMonitorBar(CLevelView* view, QWidget* parent = nullptr);
    ~CLevelMonitorBar() override;

    CLevelView* View() const { return m_view; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CLevelView* m_view;
};
