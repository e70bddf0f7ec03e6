#pragma once
// Holds g_bReplaying set while saved values are written back, and clears it however that ends.
#include "UndoGates.h"

class ReplayGate {
public:
    ReplayGate() { g_bReplaying = TRUE; }
    ~ReplayGate() { g_bReplaying = FALSE; }
    ReplayGate(const ReplayGate&) = delete;
    ReplayGate& operator=(const ReplayGate&) = delete;
};
