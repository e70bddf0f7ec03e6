#pragma once

// Registers the level and routing editors' pages with the view registry, by the class names
// their managers ask for. The program calls it once at start-up.
void RegisterBlockViews();
