#pragma once
#include "WinTypes.h"

// What a drop onto a view does with the dragged data, as the views and their drawing
// elements answer it while a drag passes over them.
using DROPEFFECT = DWORD;
constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
constexpr DROPEFFECT DROPEFFECT_LINK = 4;
