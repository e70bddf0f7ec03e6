#pragma once
// The table of a crossover editor: one row per band edge and gain of every way. Frequency and
// gain are typed in place; the type, Q, Q2 and polarity cells ask the view for a menu.
#include "CInPlaceEditTable.h"

class CXoverTableList : public CInPlaceEditTable {
    Q_OBJECT
public:
    enum Column { COL_CHANNEL = 0, COL_TYPE, COL_FREQUENCY, COL_Q, COL_Q2, COL_GAIN, COL_POLARITY, COL_COUNT };

    explicit CXoverTableList(QWidget* parent = nullptr) : CInPlaceEditTable(COL_COUNT, {COL_FREQUENCY, COL_GAIN}, parent) {}
};
