#pragma once

// Messages that the unit and its block managers send to the frame, the tab bars and the views.
constexpr unsigned UM_MEMORYCHANGED = 4024;   // saved values were written back (undo, redo)
constexpr unsigned UM_GETCONTENTSBAR = 4051;  // the "Contents View" tab bar
constexpr unsigned UM_GETRESPONSEBAR = 4052;  // the "Response View" tab bar
constexpr unsigned UM_REMOVEALLTABS = 4055;   // close every page of a tab bar
constexpr unsigned UM_ADDTAB = 4057;          // open a block's page (lParam: ViewOpenRequest*)
constexpr unsigned UM_CHANNELCHANGED = 4068;  // a block manager's current channel changed
constexpr unsigned UM_LINKCHANGED = 4070;     // link groups or values of an element changed (wParam: index)
constexpr unsigned UM_BLOCKRESTORED = 4083;   // a whole-unit step was replayed
