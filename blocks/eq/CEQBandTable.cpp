/*
 * Builds the band table with frequency and gain editable in place, and ties its right to edit to
 * the manager's first band.
 */
#include "CEQBandTable.h"

#include "CEQMan.h"
#include "CGraphPoint.h"

CEQBandTable::CEQBandTable(QWidget* parent) : CInPlaceEditTable(COL_COUNT, {COL_FREQUENCY, COL_GAIN}, parent)
{
    // The block's right to edit is its first band's.
    canEdit = [this] {
        const CEQMan* manager = m_manager.Get();
        const CGraphPoint* first = manager ? manager->GetPointAt(0) : nullptr;
        return first && first->CanEdit();
    };
}

void CEQBandTable::SetManager(CEQMan* manager)
{
    m_manager = manager;
}
