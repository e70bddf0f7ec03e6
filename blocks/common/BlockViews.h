#pragma once
#include <functional>

class CNotifySpinButton;
class QString;
class QWidget;

// Enters every block editor of this library in the view registry, under the page class names
// its managers ask for. Called once at start-up; a second call changes nothing.
void RegisterBlockViews();

// The editors' own look: white text on dark slate, as on the unit's panel.
void ApplyEditorColours(QWidget* form);

// A spin of an editor's value: each step (and each repeat while held) calls step with "up";
// the release calls released, which closes the undo step the first change opened.
CNotifySpinButton* MakeStepSpin(QWidget* parent, const QString& name, const std::function<void(bool)>& step,
                                const std::function<void()>& released);
