#pragma once
#include "EditorForm.h"
// What the level editors' views share: their face, the channel names of the unit, and the
// undo gate that one drag or press-and-hold keeps closed after its first step.
#include "CDeviceMan.h"
#include "CFaderCtrl.h"
#include "CFaderSettingDlg.h"
#include "CShiftJisText.h"
#include "CWndMan.h"
#include "FitTextToWidth.h"
#include "PageDialog.h"
#include "UndoGates.h"

#include <QColor>
#include <QDialog>
#include <QFontMetrics>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <functional>

namespace LevelViews {

// White text on the editors' dark slate face, over the whole page.
inline void PaintFace(QScrollArea* page, QWidget* form)
{
    ApplyEditorColours(page, form);
}

// The name of an input or output, cut with "..." to width pixels.
inline QString ChannelName(CWndMan* manager, bool input, int channel, int width, const QFont& font)
{
    CDeviceMan* unit = manager ? manager->GetUnit() : nullptr;
    if (!unit)
        return QString();
    // Names are kept as the unit holds them, in Shift-JIS.
    const QString name = CShiftJisText::ToUnicode(input ? unit->GetInputName(channel) : unit->GetOutputName(channel));
    return FitTextToWidth(QFontMetrics(font), width, name);
}

// After the first change of a drag or a held button no further undo step opens; letting go
// opens the gate again.
inline void CloseUndoGate() { g_bRecordUndo = FALSE; }
inline void OpenUndoGate() { g_bRecordUndo = TRUE; }

// Runs a value dialog modally; tests put a runner of their own in its place.
inline PageDialog::Runner& DialogRunner()
{
    static PageDialog::Runner run = PageDialog::RunModally;
    return run;
}

// How a fader column reaches one level its manager keeps, in 0.1 dB.
struct LevelAccess
{
    CWndMan* manager = nullptr;
    std::function<bool(int)> canEdit;
    std::function<int(int)> get;
    std::function<void(int, int)> set;
    // The response curves after a change.
    std::function<void(int)> refresh;
};

// A fader move: the channel becomes current and takes the position; a channel that may not be
// edited puts its fader back.
inline void MoveLevel(const LevelAccess& level, CFaderCtrl* fader, int c, int position)
{
    if (!level.canEdit(c)) {
        fader->SetPos(level.get(c), FALSE);
        return;
    }
    level.manager->SetCurrentChannel(c);
    level.set(c, position);
    level.refresh(c);
    CloseUndoGate();
}

// A spin step of delta tenths of a dB.
inline void StepLevel(const LevelAccess& level, int c, int delta)
{
    if (!level.canEdit(c))
        return;
    level.manager->SetCurrentChannel(c);
    level.set(c, level.get(c) + delta);
    level.refresh(c);
    CloseUndoGate();
}

// A level typed into the value dialog in dB; empty texts keep the dialog's own.
inline void TypeLevel(QWidget* parent, const LevelAccess& level, int c, const QString& caption = QString(),
                      const QString& label = QString())
{
    if (!level.canEdit(c))
        return;
    level.manager->SetCurrentChannel(c);
    const auto dialog = PageDialog::Run<CFaderSettingDlg>(
        parent,
        [&](CFaderSettingDlg& d) {
            if (!caption.isEmpty())
                d.SetTexts(caption, label);
            d.SetEntry(level.get(c) * 0.1);
        },
        DialogRunner());
    if (!dialog)
        return;
    level.set(c, CValueEntryDlg::Truncated(dialog->GetValue() * 10.0));
    level.refresh(c);
}

} // namespace LevelViews
