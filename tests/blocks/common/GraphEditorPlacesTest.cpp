// The graph editors' controls keep their places whatever the page shows: a change of state (the
// point selected, its type, the table, the display kind) moves no control that stays shown, and
// a control shown in another's place stands where that one stood.
#include "EditorFrameFixture.h"
#include "CEQTabView.h"
#include "CGraphPoint.h"
#include "CResponseTabView.h"
#include "CXoverCurveSet.h"
#include "CXoverGainPoint.h"
#include "CXoverGraphPlot.h"
#include "CXoverMan.h"
#include "CXoverTabView.h"
#include "CommandIds.h"
#include "EQFilterType.h"
#include "ElementType.h"
#include "EveryEditorUnit.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

class GraphEditorPlacesTest;

struct PlaceCase
{
    std::string name;
    // Opens the page and brings it to the front of its bar.
    std::function<QWidget*(GraphEditorPlacesTest&)> open;
    // The change of state.
    std::function<void(QWidget* page)> change;
    // (a, b): control b, shown after the change, stands where control a stood before it.
    std::vector<std::pair<int, int>> takesPlaceOf;
};

// Where each control of a page named by its template id stands, in the page's form, and whether
// it is shown.
struct Place
{
    bool shown;
    QRect rect;
};
using Places = std::map<int, Place>;

class GraphEditorPlacesTest : public EditorFrameTest, public ::testing::WithParamInterface<bool>
{
public:
    void SetUp() override
    {
        CleanProfileTest::SetUp();
        StartAppIn(GetParam());
        ASSERT_NE(m_frame, nullptr);
        m_doc->CreateUnit(1, TRUE);
        m_unit = dynamic_cast<CDev0853*>(m_doc->GetUnit());
        ASSERT_NE(m_unit, nullptr);
        ShowActive(GetParam() ? QSize(1920, 1050) : QSize(1366, 704));
        if (!m_frame->GetResponseBar()->IsVisible())
            Command(ID_VIEW_RESPONSE);
    }

    // The first output filter's editor, its first band a peaking band.
    CEQTabView* OpenEQ()
    {
        auto* page = Open<CEQTabView>(0, ET_OUTPUT_FILTER);
        if (page)
            page->OnCommand(ID_EQ_TYPE_FIRST + int(EQ_PEQ));
        Settle();
        return page;
    }

    // The crossover of outputs 5 and 6, its first band edge selected.
    CXoverTabView* OpenCrossover()
    {
        GiveEveryEditorKind(*m_frame, *m_unit);
        auto* page = Open<CXoverTabView>(4, ET_XOVER_FIRST + 4);
        Settle();
        return page;
    }

    // A page of the "Response View" bar (the crossover's editors open), at the front of its bar.
    template <class Page>
    Page* OpenResponsePage()
    {
        if (!OpenCrossover())
            return nullptr;
        auto* page = FindPage<Page>();
        if (page)
            m_frame->GetResponseBar()->GetContainer()->setCurrentWidget(page);
        Settle();
        return page;
    }

    // Every pass of the page's layout that the events still ask for.
    static void SettleLayout()
    {
        for (int pass = 0; pass < 4; ++pass)
            Settle();
    }

    static Places PlacesOf(QWidget* page)
    {
        auto* area = qobject_cast<QScrollArea*>(page);
        QWidget* form = area ? area->widget() : page;
        Places places;
        for (QWidget* control : form->findChildren<QWidget*>()) {
            bool number = false;
            const int id = control->objectName().toInt(&number);
            if (number)
                places[id] = {control->isVisibleTo(form), QRect(control->mapTo(form, QPoint(0, 0)), control->size())};
        }
        return places;
    }
};

std::vector<PlaceCase> Cases()
{
    using T = GraphEditorPlacesTest;
    const auto selectGainPoint = [](QWidget* page) {
        auto* view = static_cast<CXoverTabView*>(page);
        CGraphPoint* gain = view->GetXoverMan()->GetWay(0)->GetThirdPoint(-1);
        view->GetPlot()->SelectPoint(gain);
        view->OnGraphNotify(GN_SELCHANGED, gain);
    };
    return {
        // The gain's controls share the places of the frequency's, the polarity's those of Q.
        {"Crossover, the gain point selected", [](T& t) { return t.OpenCrossover(); }, selectGainPoint,
         {{1246, 1247}, {1237, 1238}, {1243, 1269}, {1248, 1250}, {1239, 1261}}},
        {"EQ, a shelving band",
         [](T& t) { return t.OpenEQ(); },
         [](QWidget* page) { static_cast<CEQTabView*>(page)->OnCommand(ID_EQ_TYPE_FIRST + int(EQ_HIGH_SHELF)); },
         {}},
        // The table stands where the graph stood; the point bar's room stays above it.
        {"EQ, the table", [](T& t) { return t.OpenEQ(); },
         [](QWidget* page) { static_cast<CEQTabView*>(page)->GetTableButton()->setChecked(true); }, {{1235, 1263}}},
        {"Crossover response, the type reads group delay",
         [](T& t) { return t.OpenResponsePage<CResponseTabView>(); },
         [](QWidget* page) { static_cast<CResponseTabView*>(page)->OnDisplayCommand(CResponseView::ID_KIND_FIRST + 2); },
         {}},
    };
}

} // namespace

TEST_P(GraphEditorPlacesTest, AChangeOfStateMovesNoControl)
{
    for (const PlaceCase& place : Cases()) {
        SCOPED_TRACE(place.name);
        QWidget* page = place.open(*this);
        ASSERT_NE(page, nullptr);
        SettleLayout();
        const Places before = PlacesOf(page);
        place.change(page);
        SettleLayout();
        const Places after = PlacesOf(page);
        for (const auto& [id, then] : before) {
            const Place& now = after.at(id);
            if (then.shown && now.shown)
                EXPECT_EQ(now.rect, then.rect) << "control " << id << " moved";
        }
        for (const auto& [first, second] : place.takesPlaceOf) {
            EXPECT_TRUE(after.at(second).shown) << second;
            EXPECT_EQ(after.at(second).rect.topLeft(), before.at(first).rect.topLeft())
                << "control " << second << " stands where " << first << " stood";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, GraphEditorPlacesTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Japanese" : "English"; });
