#pragma once
// The form helpers every block editor lays itself out with: colours, texts that fit, step spins.
#include <QRect>
#include <QStringList>

#include <functional>
#include <vector>

class CNotifySpinButton;
class QAbstractButton;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QString;
class QWidget;

// The editors' own look: white text on dark slate, as on the unit's panel. The slate is the
// page's own ground, so it fills the whole page, also where the page is larger than its form.
// The form's group boxes are framed as a dialog's: etched, with the caption in the top line.
void ApplyEditorColours(QScrollArea* page, QWidget* form);

// The forms laid out in pixels, after the unit's own dialogs: a label whose text in the user's
// language and font is wider than its place grows to the right, and the form grows to hold
// every control it shows. Called at the end of a form's layout.
void FitFormToTexts(QWidget* form);

// Where the title of a group box ends, from the box's top: the height of its face in its style.
int GroupBoxTitleHeight(const QGroupBox* box);

// Strips framed by group boxes that carry a channel's name in their top edge: where the face
// is taller than the room above the strips' first row of controls (at firstRow; a CJK face),
// every control from the boxes' top down moves down and the boxes grow by as much, so that no
// control hides a name. Returns how far the controls moved. Called before FitFormToTexts,
// which grows the form.
int MakeRoomUnderTitles(QWidget* form, const std::vector<QGroupBox*>& boxes, int firstRow);

// A caption placed over the control it names: it grows to the right to hold its text, and
// upwards, off the control, where the face is taller than the place.
void PlaceCaption(QLabel* label, QRect place);

// The width a push button needs to show text whole in its style and font.
int ButtonWidthFor(const QPushButton* button, const QString& text);

// A value button of the unit's panel shows its text in the page's font. A text that font draws
// wider than the button holds (a long value in a wide face) is narrowed, at the page's size,
// until it shows whole. Called whenever the button's text or width changes.
void FitFontToText(QPushButton* button);

// Sets a value button's text, in the page's font or narrowed to show whole (FitFontToText).
void SetValueText(QPushButton* button, const QString& text);

// A control whose text follows what it shows (a band's type, "On" or "Off") keeps one width
// whatever it reads: the widest of its texts, so that neither it nor the controls beside it move
// when the text changes. Called once the control has its font.
void KeepWidthForTexts(QAbstractButton* control, const QStringList& texts);

// A spin of an editor's value: each step (and each repeat while held) calls step with "up";
// the release calls released, which closes the undo step the first change opened.
CNotifySpinButton* MakeStepSpin(QWidget* parent, const QString& name, const std::function<void(bool)>& step,
                                const std::function<void()>& released);
