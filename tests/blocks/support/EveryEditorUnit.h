#pragma once
// A unit on which every editor kind has a block: a card of every kind in slots 1-4, and outputs
// 5-6 combined as a 2-way crossover.
#include "CDev0853.h"
#include "CFlow0853.h"
#include "CFlowView.h"
#include "CMainFrame.h"
#include "CMiraDoc.h"
#include "CMiraSplitterWnd.h"
#include "CMiraSubFrame.h"
#include "CommandIds.h"
#include "UserMessages.h"

#include <QApplication>
#include <QMouseEvent>

inline void GiveEveryEditorKind(CMainFrame& frame, CDev0853& unit)
{
    // Reconfigured as the configuration sheet would: the open editors close first.
    frame.SendMessage(UM_REMOVEALLTABS);
    const int cards[9] = {1, 3, 9, 10, 0, 0, 0, 0, 0};
    unit.ResetManagers(-1);
    unit.SetSlotModules(cards);
    unit.InitParameterLayout();
    const int sizes[8] = {-1, -1, -1, -1, 2, 0, -1, -1};
    const int none[8] = {};
    const int slopes[8] = {0, 0, 0, 0, 1, 1, 0, 0};
    unit.ApplyXoverCombination(sizes, slopes, slopes, none, none, nullptr);
}

// A new unit given every editor kind, the response views asked for, and the crossover of
// outputs 5 and 6 clicked in the diagram: its editors open with the output and the crossover
// responses beside them. False when there is no unit.
inline bool OpenCrossoverWithResponses(CMainFrame& frame, CMiraDoc& doc)
{
    doc.CreateUnit(1, TRUE);
    auto* unit = dynamic_cast<CDev0853*>(doc.GetUnit());
    if (!unit)
        return false;
    GiveEveryEditorKind(frame, *unit);
    auto* flow = qobject_cast<CFlowView*>(frame.SubFrame()->GetSplitter()->GetPane(0));
    flow->OnInitialUpdate();
    frame.OnCommand(ID_VIEW_RESPONSE);
    const RECT block = static_cast<CFlow0853*>(flow->GetElement(0))->GetOutputBlockRect(4, 1);
    const QPoint at((block.left + block.right) / 2, (block.top + block.bottom) / 2);
    QWidget* port = flow->viewport();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), QPointF(port->mapToGlobal(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(port, &event);
    }
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
    return true;
}
