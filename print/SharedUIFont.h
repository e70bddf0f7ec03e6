#pragma once
#include <QFont>

// The one font of views, dialogs, pictures, graphs and print-outs, taken from the desktop's
// general font on first use, at its size, and no wider than the interface face the pictures were
// laid out for. Never re-created while the program runs. It lives beside the page
// writer because that is the lowest library every drawing part of the program shares.
const QFont& GetSharedUIFont();
