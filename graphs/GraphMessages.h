#pragma once
// Messages of the graph editors that the unit model does not define itself (numbers of the
// program's message table).
#include "UnitMessages.h"

constexpr unsigned UM_RESPONSECHANGED = 4062;   // a response curve changed; views redraw
constexpr unsigned UM_VALUESCHANGED = 4071;     // many values of a block changed (wParam channel or 0)
constexpr unsigned UM_CURVECOLORCHANGED = 4081; // a curve colour changed (wParam curve index)
