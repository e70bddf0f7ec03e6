#pragma once

// What became of a paste of block or unit data, and why one was refused. The caller that
// asked for the paste tells the user (nothing changed unless it is Done).
enum class PasteResult
{
    Done,
    Cancelled,    // the user said no
    NoData,       // the clipboard (or the drop) holds no data of the format
    Damaged,      // the data is cut short or does not read
    Mismatch,     // readable, but not for this block
    NotEditable,  // a stored memory is shown, or the unit is connected but not on line
    Protected,    // the block's write-protect level is above the user's
    NotPermitted, // the user level forbids changing the unit configuration
    Online,       // the link is open
};
