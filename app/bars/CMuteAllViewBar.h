#pragma once
#include <QDockWidget>

class CMuteAllView;

// The "Mute All" docking bar. Floating it keeps a height of 100 pixels and a width of at
// least 134; docked, its button follows the bar's size.
class CMuteAllViewBar : public QDockWidget
{
    Q_OBJECT

public:
    static constexpr int kFloatingMinWidth = 134;
    static constexpr int kFloatingHeight = 100;

    explicit CMuteAllViewBar(CMuteAllView* view, QWidget* parent = nullptr);
    ~CMuteAllViewBar() override;

    CMuteAllView* View() const { return m_view; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OnBarSized(bool floating);

    CMuteAllView* m_view;
};
