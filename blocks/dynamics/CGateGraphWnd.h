#pragma once
#include "CTransferGraphWnd.h"

class CAutomixMan;
class CGateCurve;

// The gate's characteristic of the manager's current input: the open and closed gate, the
// hysteresis band, the threshold handle, and the IN and OUT meters with the threshold marks.
class CGateGraphWnd : public CTransferGraphWnd
{
    Q_OBJECT

public:
    explicit CGateGraphWnd(QWidget* parent = nullptr);
    ~CGateGraphWnd() override;

    void AttachManager(CAutomixMan* manager);
    CGateCurve* Curve() const { return m_curve; }
    void RefreshLevels() { update(); }

protected:
    void UpdateCurve() override;
    void DrawCurve(QPainter& painter) override;
    void DrawMeters(QPainter& painter) override;
    int BeginDrag(int x, int y) override;
    bool DragTo(int handle, int x, int y) override;

private:
    enum class Kind { Single, Left, Right };
    void DrawLevels(QPainter& painter, int channel, Kind kind);

    CAutomixMan* m_manager = nullptr;
    CGateCurve* m_curve = nullptr;
};
