#pragma once

// Enters the echo editor in the view registry.
void RegisterEchoViews();
