#pragma once
class QWidget;

// Enters every block editor of this library in the view registry, under the page class names
// its managers ask for. Called once at start-up; a second call changes nothing.
void RegisterBlockViews();

// The editors' own look: white text on dark slate, as on the unit's panel.
void ApplyEditorColours(QWidget* form);
