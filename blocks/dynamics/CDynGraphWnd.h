#pragma once
#include "CCompMan.h"
#include "CTransferGraphWnd.h"

class CDynChannel;

// The compressor and leveler characteristic of the manager's current channel: knee and ratio
// handles, the make-up gain line, and the IN and OUT meters with the gain reduction.
class CDynGraphWnd : public CTransferGraphWnd
{
    Q_OBJECT

public:
    explicit CDynGraphWnd(QWidget* parent = nullptr);

    // Shows the manager's current channel (again after the channel changed).
    void AttachManager(CCompMan* manager);
    // The channel shown; null once the manager that owns it is gone.
    CDynChannel* Channel() const;

protected:
    void DrawCurve(QPainter& painter) override;
    void DrawMeters(QPainter& painter) override;
    void DrawDragFeedback(QPainter& painter) override;
    int BeginDrag(int x, int y) override;
    bool IsOnHandle(int handle, int x, int y) const override;
    PixelPoint HandleCentre(int handle) const override;
    bool DragTo(int handle, int x, int y) override;

private:
    enum class Layout { Single, FirstOfPair, SecondOfPair };
    void DrawLevels(QPainter& painter, CDynChannel& channel, Layout layout);
    CCompMan* Manager() const { return static_cast<CCompMan*>(ShownManager()); }
};
