#pragma once
// Command identifiers of the menus, the toolbar and the context menus. The numbers are the
// ones the rest of the program (views, plug-ins, the status-bar panes) names them by.
#include "Layout0853.h"

enum CommandId : int
{
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_DIRECT = 57608,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_PAGE_SETTINGS = 32959,
    ID_FILE_PRINT_PDF = 33290,
    ID_FILE_MRU_FILE1 = 57616, // ... ID_FILE_MRU_FILE1 + 7
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_HELP_INDEX = 57667,

    ID_EDIT_CLEAR = 57632,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,

    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
    ID_VIEW_CONTENTS = 32911,
    ID_VIEW_RESPONSE = 32912,
    ID_VIEW_MEMORY = 32913,
    ID_MEMORY_FLOATING = 32836,
    ID_MEMORY_DOCKING = 32837,
    ID_VIEW_LEVEL_MONITOR = 32975,
    ID_VIEW_UNIT = 32914,     // the unit-view bar and the Mute All bar: each starts hidden and
    ID_VIEW_MUTE_ALL = 32915, // has its own View command that shows it

    ID_UNIT_CREATE = 32825,
    ID_UNIT_DELETE = 32826,
    ID_UNIT_CHANGE_CONFIGURATION = 32827,
    ID_UNIT_SAVE_TEMPLATE = 32828,
    ID_UNIT_NAMES = 32829,
    ID_UNIT_COPY = 32957,
    ID_UNIT_PASTE = 32958,
    ID_SECURITY_SETTINGS = 32979,
    ID_UNIT_CONTACT_INPUT = 33048,
    ID_UNIT_CONTACT_OUTPUT = 33049,
    ID_UNIT_VERSION = 33050,
    ID_UNIT_PROTECT = 33080,

    ID_MEMORY_CHANGE1 = 16411,   // ... + 15
    ID_MEMORY_STORE1 = 32937,    // ... + 15
    ID_MEMORY_POWERON1 = 33232,  // ... + 15
    ID_MEMORY_POWERON_LAST = 33258,
    ID_MEMORY_NAMES = 32909,
    ID_MEMORY_CROSSFADE = 33272,

    ID_COMM_CONNECT = 32830,
    ID_COMM_DISCONNECT = 32831,
    ID_COMM_BULK_SEND = 16430,
    ID_COMM_BULK_RECEIVE = 16431,
    ID_COMM_AUTO_CONNECTION = 32981,
    ID_COMM_SETTINGS = 33260,
    ID_COMM_TCPIP_SETTINGS = 32982,

    ID_INDICATOR_USER = 34796,
    ID_INDICATOR_EDIT = 34797,
    ID_INDICATOR_COMM = 34798,
};

constexpr int kMemoryCount = Layout0853::kMemories;
constexpr int kRecentFileCount = 8;

// The commands of the flow diagram and its context menus.
enum FlowCommandId : int
{
    ID_UNIT_EXTERNAL_CONTROL = 32838,
    ID_XOVER_COMBINATION = 32921,
    ID_XOVER_SLOPE = 32922,
    ID_XOVER_RELEASE = 32923,
    ID_UNIT_ANALOG_DIGITAL = 32925,
    ID_STEREO_LINK_ENABLE = 32926,
    ID_STEREO_LINK_DISABLE = 32927,
    ID_GROUP_NEW_SAME_VALUE = 32933,
    ID_GROUP_NEW_KEEP_OFFSET = 32934,
    ID_XOVER_SAVE_TEMPLATE = 32936,
    ID_PROTECT_OFF = 32962, // ... ID_PROTECT_OFF + 3: Low, Mid, High
    ID_PASTE_WITH_GROUP = 32970,
    ID_PASTE_WITH_PROTECT = 32972,
    ID_PASTE_ALL = 32973,
    ID_PASTE_PARAMETERS = 32974,
    ID_PASTE_WITH_GROUP_2 = 32884,
    ID_PASTE_WITH_PROTECT_2 = 32885,
    ID_PASTE_ALL_2 = 32886,
    ID_UNIT_MONITOR1 = 32983, // ... ID_UNIT_MONITOR1 + 29: "Unit ID=1" to "Unit ID=30"
    ID_UNIT_LIST_ICONS = 33013, // the icon, list and report views: the template browsers' view
    ID_UNIT_LIST_LIST = 33014,  // buttons, and items of the empty slot's Japanese menu that no
                                // window handles
    ID_UNIT_LIST_REPORT = 33015,
    ID_GROUP_JOIN_BASE = 34500, // ID_GROUP_JOIN_BASE + n: join link group n (1-255)
};

constexpr int kMonitorUnitCount = 30;
constexpr int kLinkGroupCount = 255;
