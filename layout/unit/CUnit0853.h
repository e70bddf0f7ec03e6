#pragma once
#include "CUnitWnd.h"

class CDev0853;

// The picture of one Q-530 unit in its cell of the unit view: the name, the input and output
// connections, the matrix with a dot at every routed crosspoint, the crossover groups and "D"
// marks at digital channels.
class CUnit0853 : public CUnitWnd
{
    DECLARE_DYNCREATE(CUnit0853)

public:
    CUnit0853() = default;

    void SetDevice(CDev0853* unit) { m_unit = unit; }
    CDev0853* GetDevice() const { return m_unit; }

    void OnContextMenu(int x, int y, QWidget* view) override;
    void Draw(QPainter* painter) override;
    // Also places the matrix inside the cell.
    void SetRect(int left, int top, int right, int bottom) override;
    RECT GetMatrixRect() const { return m_matrix; }

    // The y of input k and output j, and the x of input column i, for the cell's matrix.
    int InputY(int k, int inputs) const;
    int OutputY(int j, int outputs) const;
    int ColumnX(int i, int inputs) const;
    BOOL IsShowingStoredMemory() const;

private:
    CDev0853* m_unit = nullptr;
    RECT m_matrix;
};
