#pragma once
#include "CTransferGraphWnd.h"

class CCompMan;
class CDynChannel;

// The compressor and leveler characteristic of the manager's current channel: knee and ratio
// handles, the make-up gain line, and the IN and OUT meters with the gain reduction.
class CDynGraphWnd : public CTransferGraphWnd
{
    Q_OBJECT

public:
    explicit CDynGraphWnd(QWidget* parent = nullptr);
    ~CDynGraphWnd() override;

    // Shows the manager's current channel (again after the channel changed).
    void AttachManager(CCompMan* manager);
    CDynChannel* Channel() const { return m_channel; }
    // The meters follow a new reading at once.
    void RefreshLevels() { update(); }

protected:
    void UpdateCurve() override;
    void DrawCurve(QPainter& painter) override;
    void DrawMeters(QPainter& painter) override;
    int BeginDrag(int x, int y) override;
    bool DragTo(int handle, int x, int y) override;

private:
    enum class Layout { Single, FirstOfPair, SecondOfPair };
    void DrawLevels(QPainter& painter, CDynChannel& channel, Layout layout);

    CCompMan* m_manager = nullptr;
    CDynChannel* m_channel = nullptr;
};
