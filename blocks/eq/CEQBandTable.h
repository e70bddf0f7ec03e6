#pragma once
// The band table of an equaliser editor: one row per band with its type, frequency, gain, Q and
// on/off. Frequency and gain are typed in place; the other cells ask the view for a menu.
#include "CInPlaceEditTable.h"
#include "CWndMan.h"

class CEQMan;

class CEQBandTable : public CInPlaceEditTable {
    Q_OBJECT
public:
    enum Column { COL_TYPE = 0, COL_FREQUENCY, COL_GAIN, COL_Q, COL_ONOFF, COL_COUNT };

    explicit CEQBandTable(QWidget* parent = nullptr);

    void SetManager(CEQMan* manager);

private:
    CWndManRef<CEQMan> m_manager;
};
