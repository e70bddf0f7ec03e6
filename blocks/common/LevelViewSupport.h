#pragma once
#include "BlockViews.h"
// What the level editors' views share: their face, the channel names of the unit, and the
// undo gate that one drag or press-and-hold keeps closed after its first step.
#include "CDeviceMan.h"
#include "CWndMan.h"
#include "UndoGates.h"

#include <QColor>
#include <QDialog>
#include <QFontMetrics>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <functional>

namespace LevelViews {

// White text on the editors' dark slate face.
inline void PaintFace(QWidget* form)
{
    ApplyEditorColours(form);
}

// The name of an input or output, cut with "..." to width pixels.
inline QString ChannelName(CWndMan* manager, bool input, int channel, int width, const QFont& font)
{
    CDeviceMan* unit = manager ? manager->GetUnit() : nullptr;
    if (!unit)
        return QString();
    const QString name = QString::fromStdString(input ? unit->GetInputName(channel) : unit->GetOutputName(channel));
    return QFontMetrics(font).elidedText(name, Qt::ElideRight, width);
}

// After the first change of a drag or a held button no further undo step opens; letting go
// opens the gate again.
inline void CloseUndoGate() { g_bRecordUndo = FALSE; }
inline void OpenUndoGate() { g_bRecordUndo = TRUE; }

// Runs a value dialog modally; tests put a runner of their own in its place.
inline std::function<int(QDialog&)>& DialogRunner()
{
    static std::function<int(QDialog&)> run = [](QDialog& dialog) { return dialog.exec(); };
    return run;
}

} // namespace LevelViews
