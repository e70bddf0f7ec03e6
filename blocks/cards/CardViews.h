#pragma once

// Enters the input module card editors in the view registry.
void RegisterCardViews();
