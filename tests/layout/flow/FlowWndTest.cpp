/*
 * Tests for CFlowWnd, the base class for flow elements. A recording subclass places itself at a
 * fixed rectangle shifted by the layout top and logs the commands it receives. The tests check
 * default creation through the runtime class, a rectangle hit test that includes the left and top
 * edges only, selection as a flag the caller sets, neutral answers from the base class, and
 * virtual dispatch through a base reference.
 */
#include "CCmdUI.h"
#include "CFlowWnd.h"
#include "CommandIds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An element laid out at a fixed rectangle that records the commands the view gives it.
class CRecordingFlowWnd : public CFlowWnd
{
public:
    explicit CRecordingFlowWnd(RECT rect) : m_place(rect) {}
    // Shifts the stored rectangle down by top, stores it with SetRect and returns its height; for
    // {10,20,110,70} and top 5 the element spans 25 to 75 and returns 50.
    int Layout(int top) override
    {
        RECT placed = m_place;
        placed.top += top;
        placed.bottom += top;
        SetRect(placed);
        return placed.bottom - placed.top;
    }
    void Cut() override { calls.push_back("Cut"); }
    void Paste(int mode) override { calls.push_back("Paste " + std::to_string(mode)); }
    // Enables paste only for mode 0, which is what the dispatch test checks with modes 0 and 1.
    void UpdatePaste(CCmdUI* cmdUI, int mode) override { cmdUI->Enable(mode == 0); }
    void ApplyName(const std::string& text) override { calls.push_back("Name " + text); }
    // Public so tests can compare the exact order of recorded commands.
    std::vector<std::string> calls;

private:
    RECT m_place;
};

} // namespace

TEST(FlowWnd, NewElementIsUnselectedWithoutHostView)
{
    // The object comes from the runtime-class factory and the unique_ptr owns it; dynamic_cast
    // confirms the factory built a CFlowWnd.
    std::unique_ptr<CObject> created(RUNTIME_CLASS(CFlowWnd)->CreateObject());
    auto* element = dynamic_cast<CFlowWnd*>(created.get());
    ASSERT_NE(element, nullptr);
    EXPECT_FALSE(element->IsSelected());
    EXPECT_EQ(element->GetHostView(), nullptr);
    EXPECT_STREQ(element->GetRuntimeClass()->m_lpszClassName, "CFlowWnd");
}

TEST(FlowWnd, HitTestIncludesLeftAndTopEdgesOnly)
{
    CRecordingFlowWnd element(RECT{10, 20, 110, 70});
    EXPECT_EQ(element.Layout(5), 50);
    RECT rect;
    EXPECT_EQ(element.GetRect(&rect), &rect);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 25);
    EXPECT_EQ(rect.right, 110);
    EXPECT_EQ(rect.bottom, 75);

    struct Case { int x, y; BOOL inside; };
    // The rectangle is half-open, so with left 10, top 25, right 110 and bottom 75, point (109,74)
    // is inside while x 110 and y 75 fall outside.
    const Case cases[] = {
        {10, 25, TRUE},   // top-left corner
        {109, 74, TRUE},  // last pixel inside
        {110, 30, FALSE}, // right edge
        {50, 75, FALSE},  // bottom edge
        {9, 30, FALSE},
        {50, 24, FALSE},
        {-50, -50, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(element.PtInRect(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(FlowWnd, SelectionIsAFlagTheViewSets)
{
    CRecordingFlowWnd first(RECT{0, 0, 100, 100});
    CRecordingFlowWnd second(RECT{0, 100, 100, 200});
    first.Layout(0);
    second.Layout(0);
    std::vector<CFlowWnd*> elements{&first, &second};

    // The view selects the element under a click and deselects the others.
    auto clickAt = [&](int x, int y) {
        // Each element sets its flag from its own hit test, so a click that misses every element,
        // such as (500,500), clears them all; the second element spans y 100 to 199, so (50,150)
        // hits only it.
        for (CFlowWnd* element : elements)
            element->SetSelected(element->PtInRect(x, y));
    };
    clickAt(50, 150);
    EXPECT_FALSE(first.IsSelected());
    EXPECT_TRUE(second.IsSelected());
    clickAt(50, 50);
    EXPECT_TRUE(first.IsSelected());
    EXPECT_FALSE(second.IsSelected());
    clickAt(500, 500);
    EXPECT_FALSE(first.IsSelected());
    EXPECT_FALSE(second.IsSelected());
}

TEST(FlowWnd, BaseElementAnswersNeutrally)
{
    CFlowWnd element;
    // The sentinel values show whether HitTest or GetSelection wrote to their outputs; the base
    // class must leave them unchanged.
    int channel = -7, part = -9;
    element.HitTest(1, 1, &channel, &part);
    element.GetSelection(&channel, &part);
    EXPECT_EQ(channel, -7) << "the base hits nothing";
    EXPECT_EQ(part, -9);
    EXPECT_EQ(element.GetBlockKind(0, 0), 0);
    const POINT point = element.GetBlockPoint(3, 5);
    EXPECT_EQ(point.x, 0);
    EXPECT_EQ(point.y, 0);
    EXPECT_EQ(element.GetUnitType(), 7) << "neither contact command applies";
    EXPECT_FALSE(element.CanRename());
    EXPECT_FALSE(element.IsEditing());
    EXPECT_FALSE(element.IsShowingStoredMemory());
    RECT start{1, 2, 3, 4};
    EXPECT_FALSE(element.StartDrag(&start));
    EXPECT_EQ(element.DragOver(nullptr, 0, 5, 5), DROPEFFECT_NONE);
    EXPECT_FALSE(element.Drop(nullptr, DROPEFFECT_COPY, 5, 5));
    // The base Layout returns height 0 whatever top it is given.
    EXPECT_EQ(element.Layout(40), 0);
    EXPECT_FALSE(element.PtInRect(0, 0)) << "an element that was never laid out covers nothing";

    // Commands do nothing and leave their states to the view.
    for (int id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR}) {
        // Each id gets a fresh state, so IsHandled stays false only if no base update handler
        // touched it.
        CCmdUI state(id);
        element.UpdateCut(&state);
        element.UpdateCopy(&state);
        element.UpdatePaste(&state, 0);
        element.UpdateClear(&state);
        element.UpdateWriteProtect(&state);
        EXPECT_FALSE(state.IsHandled()) << id;
    }
    // These base calls have no observable result; the test only requires that they return, even
    // when Draw gets a null device context.
    element.Cut();
    element.Copy();
    element.Paste(0);
    element.Clear();
    element.OpenSelectedBlockEditors();
    element.Draw(nullptr, TRUE);
}

TEST(FlowWnd, DerivedElementReceivesCommandsAndStates)
{
    CRecordingFlowWnd element(RECT{0, 0, 10, 10});
    // Calling through a base reference checks that the overrides are virtual and reached by
    // dispatch.
    CFlowWnd& asBase = element;
    asBase.Cut();
    asBase.Paste(1);
    asBase.ApplyName("Stage Left");
    EXPECT_EQ(element.calls, (std::vector<std::string>{"Cut", "Paste 1", "Name Stage Left"}));

    CCmdUI pasteValues(ID_EDIT_PASTE);
    asBase.UpdatePaste(&pasteValues, 0);
    // The test expects the Enable call to mark the state handled as well as enabled.
    EXPECT_TRUE(pasteValues.IsHandled());
    EXPECT_TRUE(pasteValues.IsEnabled());
    CCmdUI pasteOther(ID_EDIT_PASTE);
    asBase.UpdatePaste(&pasteOther, 1);
    EXPECT_FALSE(pasteOther.IsEnabled());
}
