#pragma once
#include "CAutomixMan.h"
#include "CTransferGraphWnd.h"

class CGateCurve;

// The gate's characteristic of the manager's current input: the open and closed gate, the
// hysteresis band, the threshold handle, and the IN and OUT meters with the threshold marks.
class CGateGraphWnd : public CTransferGraphWnd
{
    Q_OBJECT

public:
    explicit CGateGraphWnd(QWidget* parent = nullptr);

    void AttachManager(CAutomixMan* manager);
    // The curve shown; null once the manager that owns it is gone.
    CGateCurve* Curve() const;

protected:
    void DrawCurve(QPainter& painter) override;
    void DrawMeters(QPainter& painter) override;
    void DrawDragFeedback(QPainter& painter) override;
    int BeginDrag(int x, int y) override;
    bool IsOnHandle(int handle, int x, int y) const override;
    PixelPoint HandleCentre(int handle) const override;
    bool DragTo(int handle, int x, int y) override;

private:
    enum class Kind { Single, Left, Right };
    void DrawLevels(QPainter& painter, int channel, Kind kind);
    CAutomixMan* Manager() const { return static_cast<CAutomixMan*>(ShownManager()); }
};
