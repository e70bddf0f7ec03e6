#pragma once

// Messages the link engine posts when a poll answer or a front-panel change list arrives.
constexpr int UM_LEVELSRECEIVED = 4031;
constexpr int UM_FANSTATUSRECEIVED = 4032;
constexpr int UM_NOMSTATUSRECEIVED = 4033;
constexpr int UM_DUCKERSTATUSRECEIVED = 4034;
constexpr int UM_GATESTATUSRECEIVED = 4035;
constexpr int UM_CHANNELSTATUSRECEIVED = 4036;
constexpr int UM_FBSDATARECEIVED = 4037;
constexpr int UM_MODULESTATUSRECEIVED = 4038;
constexpr int UM_REMOTECHANGES = 4039;
