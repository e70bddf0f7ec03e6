#pragma once
// What the editor tests share: a real Q-530 unit with its managers, views opened as the tab bar
// opens them, and the document's undo history.
#include "BlockSupport.h"
#include "CBlockManagerFactory.h"
#include "CBlockView.h"
#include "Unit0853Fixture.h"

#include <QWidget>

#include <memory>
#include <vector>

template <typename T>
T* FirstManager(CWndManList& list)
{
    return list.empty() ? nullptr : dynamic_cast<T*>(list.front());
}

class BlockViewTest : public Unit0853Test
{
protected:
    void TearDown() override
    {
        views.clear();
        unit->ResetManagers(-1);
        Unit0853Test::TearDown();
    }

    // A view as the tab bar makes it: created while its manager is current, then updated.
    template <typename View>
    View* Open(CWndMan* manager)
    {
        View* view = nullptr;
        {
            CurrentManagerScope scope(manager);
            view = new View(nullptr);
        }
        views.emplace_back(view);
        view->resize(700, 400);
        view->OnInitialUpdate();
        view->show();
        return view;
    }

    int UndoSteps() { return doc.undo.GetStepCount(); }
    void Undo() { doc.undo.Replay(&doc.redo); }
    // Raises a block's protection above the user's level.
    void Protect(int channel, int type) { Store().SetBlockMode(channel, type, 3, -1); }

    CBlockManagerFactory factory;
    std::vector<std::unique_ptr<QWidget>> views;
};
