#pragma once

// How a connection run goes: the document keeps it while the run lasts and after, the link's
// status window and the views ask it.
enum ConnectionMode : int
{
    CONNECT_NONE = -1,       // no run since the document went off line
    CONNECT_CHOOSE = 1,      // the user chooses the direction of each item (Connect)
    CONNECT_SEND_ALL = 2,    // everything goes to the unit (bulk send)
    CONNECT_RECEIVE_ALL = 3, // everything comes from the unit (bulk receive)
};
