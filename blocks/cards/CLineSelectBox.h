#pragma once
#include "CMod4chMan.h"

#include <QRect>
#include <QWidget>

#include <array>

// The four line boxes of a line-select card: the matrix's icon of full level in every line in
// use, a dotted frame round the box that has the focus. A click moves the focus; a double click
// selects the line (SELECT mode) or switches it (MIX ALL mode).
class CLineSelectBox : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLines = 4;

    explicit CLineSelectBox(QWidget* parent = nullptr);

    void Attach(CMod4chMan* manager);
    CMod4chMan* Manager() const { return m_manager; }
    int FocusedBox() const { return m_focused; }
    QRect BoxRect(int line) const { return m_boxes[static_cast<std::size_t>(line)]; }
    // The box under a point of the widget, -1 outside every box.
    int BoxAt(const QPoint& point) const;

    QSize sizeHint() const override { return QSize(64, 10 + 18 * kLines + 1); }

signals:
    // After a double click changed the lines.
    void linesChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CWndManRef<CMod4chMan> m_manager;
    int m_focused = 0;
    std::array<QRect, kLines> m_boxes{};
};
