#pragma once
#include <functional>

class QObject;

// Runs a window's set-up (its fields filled from the caller's values, its pages built) on the
// window's first show, and never again: a window shown once more, restored after the main window
// was minimised or after "show desktop", keeps what the user typed and the page he was on. For
// windows that live for one opening, as every dialog of the program does. It lives beside the
// shared interface font, in the lowest library every window of the program shares.
void OnFirstShow(QObject* window, std::function<void()> setUp);
