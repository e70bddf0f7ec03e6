#pragma once
#include "UnitMessages.h"

// Messages the block managers send to their views and to every view of the document.
constexpr unsigned UM_CHANNELSTATUSRECEIVED = 4036; // a channel's status changed (wParam: channel)
constexpr unsigned UM_VALUESCHANGED = 4071;         // values of the block changed
constexpr unsigned UM_LEVELCHANGED = 4073;          // a level changed (wParam: channel)
constexpr unsigned UM_COMPPARAMSCHANGED = 4074;     // compressor fields changed (wParam: mask)
constexpr unsigned UM_PARAMETERSCHANGED = 4075;     // update hint: parameters of the unit changed
constexpr unsigned UM_DELAYCHANGED = 4077;          // a delay changed
constexpr unsigned UM_ECHOCHANGED = 4079;           // an echo field changed (wParam: field bit)
constexpr unsigned UM_AUTOMIXGROUPCHANGED = 4088;   // a channel's automix group changed (wParam: channel)
constexpr unsigned UM_COMPMODECHANGED = 4089;       // a channel's comp/leveler mode changed (wParam: channel)
