#pragma once
#include "CUnitWndArray.h"

#include <QImage>
#include <QRegion>
#include <QScrollArea>

class CDeviceMan;
class CLevelWnd;
class CMiraDoc;
class CProfile;
class QTimer;

// The level monitor's view: one panel per unit slot of the document on a grey ground. The
// panels are kept painted in an image; a reading message from the link redraws in it only the
// meters and lamps whose value changed, and the view repaints just that area. Any other repaint
// (shown, uncovered, scrolled) paints the panels afresh from what the unit reads now.
class CLevelView : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int kDemoTimerMs = 100;

    CLevelView(CMiraDoc& document, CProfile& profile, QWidget* parent = nullptr);
    ~CLevelView() override;

    // The document's messages and update hints (hintObject: the unit, or null).
    std::intptr_t OnMessage(int message, void* hintObject);

    CLevelWnd* GetPanel(int index) const;
    CLevelWnd* AddPanel(CDeviceMan* unit);
    int RemovePanel(void* object);
    // Paints every panel afresh into the picture and repaints the whole view.
    void RedrawAll();
    // The area the last reading message repainted, in the view's logical coordinates.
    const QRegion& LastRepainted() const { return m_lastRepainted; }
    // The picture as the view shows it.
    const QImage& Picture() const { return m_picture; }
    QRect CellRect(int index) const;
    // The view's size that shows every panel whole, without scroll bars.
    QSize SizeNeeded() const;

    // Demonstration mode off line: one step of the moving meters.
    bool IsDemoRunning() const;
    void DemoStep();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Canvas;
    // Runs one drawing operation on every panel into the picture and repaints what it drew.
    template <class Operation>
    void DrawPanels(Operation operation);
    // Paints every panel afresh into the picture.
    void PaintPicture();
    // Repaints an area of the picture the view drew itself.
    void ShowDrawn(const QRegion& area);
    void Relayout();
    // A page of scrolling: a tenth of the picture's width or height.
    int ScrollPage(Qt::Orientation orientation) const;
    // The panels' grid with its margins.
    QSize ContentSize() const;
    void StartDemo();
    void StopDemo();
    bool DemoEnabled() const;

    CMiraDoc& m_document;
    CProfile& m_profile;
    Canvas* m_canvas;
    CUnitWndArray m_panels;
    QImage m_picture;
    QRegion m_lastRepainted;
    QRegion m_drawnSincePaint; // what the view drew and asked to be shown, not shown yet
    QTimer* m_demoTimer;
    int m_demoHistory[4] = {0, 0, 0, 0};
};
