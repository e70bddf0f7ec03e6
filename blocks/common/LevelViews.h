#pragma once

// Enters the fader, group-trim, trim and matrix editors in the view registry.
void RegisterLevelViews();
