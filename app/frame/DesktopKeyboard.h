#pragma once

// Lets the controls that step while a key is held ask the X server whether the key is down (see
// CHeldKey). Elsewhere (another platform, no X connection) they go by the toolkit's repeat mark.
void InstallDesktopKeyboard();
