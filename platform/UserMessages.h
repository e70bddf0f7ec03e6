#pragma once
// The program's own window messages and view update hints. The numbers are the ones the
// document, the link engine, the block managers and the views have always exchanged; keep
// them stable, since plug-ins and external senders (UM_RECALLMEMORY) rely on them.
// Plain C++ so that the model and the link can name them without the user interface.

enum UserMessage : unsigned int
{
    UM_MEMORYCHANGED = 4024,       // current memory, memory contents or names changed
    UM_UNITLISTREFRESH = 4025,     // repaint the unit list
    UM_MEMORYFLAGSCHANGED = 4026,  // memory attributes or the compared memory changed
    UM_MUTEALL = 4028,             // Mute All pressed or released; wParam state
    UM_COMMACTIVITY = 4029,        // repaint the link-activity pane
    UM_MODIFIEDCHANGED = 4030,     // the edit data's edited state changed
    UM_LEVELSRECEIVED = 4031,
    UM_FANSTATUSRECEIVED = 4032,
    UM_NOMSTATUSRECEIVED = 4033,
    UM_DUCKERSTATUSRECEIVED = 4034,
    UM_GATESTATUSRECEIVED = 4035,
    UM_CHANNELSTATUSRECEIVED = 4036,
    UM_FBSDATARECEIVED = 4037,
    UM_MODULESTATUSRECEIVED = 4038,
    UM_REMOTECHANGES = 4039,       // front-panel changes; wParam list of block numbers ended by 0xFF
    UM_HEARTBEAT = 4040,           // run one idle pass
    UM_DOCSAVED = 4041,            // hint
    UM_UNITADDED = 4042,           // hint; to the frame also as a message
    UM_DOCLOADED = 4043,           // hint
    UM_UNITDELETED = 4044,         // hint and message
    UM_UNITSELECTED = 4046,        // hint
    UM_UNITCONFIGCHANGED = 4047,   // hint
    UM_UNITIOCHANGED = 4048,       // hint
    UM_UNITRECONFIGURED = 4049,    // hint
    UM_INVALIDATEPANES = 4050,
    UM_GETCONTENTSBAR = 4051,
    UM_GETRESPONSEBAR = 4052,
    UM_RESPONSEBARSHOWN = 4053,
    UM_CONTENTSDELETED = 4054,     // the document was emptied: drop cached unit pointers
    UM_REMOVEALLTABS = 4055,
    UM_SHOWBAR = 4056,
    UM_ADDTAB = 4057,              // lParam = ViewOpenRequest
    UM_REMOVETAB = 4058,
    UM_ONLINE = 4059,
    UM_OFFLINE = 4060,
    UM_UNITOPTIONSCHANGED = 4061,
    UM_RESPONSECHANGED = 4062,
    UM_CHANNELCHANGED = 4068,
    UM_NAMECHANGED = 4069,
    UM_LINKCHANGED = 4070,
    UM_VALUESCHANGED = 4071,
    UM_PROTECTIONCHANGED = 4072,
    UM_LEVELCHANGED = 4073,
    UM_COMPPARAMSCHANGED = 4074,
    UM_PARAMETERSCHANGED = 4075,   // hint
    UM_DELAYCHANGED = 4077,
    UM_ONOFFCHANGED = 4078,
    UM_ECHOCHANGED = 4079,
    UM_CURVECOLORCHANGED = 4081,
    UM_RECALLMEMORY = 4082,        // recall memory wParam; accepted from any sender
    UM_BLOCKRESTORED = 4083,
    UM_KEYLOCKCHANGED = 4085,
    UM_MODULECONFIGCHANGED = 4086, // hint
    UM_GROUPCHANGED = 4087,
    UM_AUTOMIXGROUPCHANGED = 4088,
    UM_COMPMODECHANGED = 4089,
    UM_MEMORYATTRCHANGED = 4090,
    UM_INPLACEEDITDONE = 4091,
    UM_CROSSFADEEDITDONE = 4092,
    UM_RESPONSECHAINREFRESH = 4093,
};

constexpr unsigned int UM_FIRST = UM_MEMORYCHANGED;
constexpr unsigned int UM_LAST = UM_RESPONSECHAINREFRESH;
