#pragma once

// Enters every block editor of this library in the view registry, under the page class names
// its managers ask for. Called once at start-up; a second call changes nothing.
void RegisterBlockViews();
