#pragma once

// Enters the delay and driver alignment editors in the view registry.
void RegisterDelayViews();
