// The marks of the points on the graphs keep to the pixels their rectangles give them: a band's
// dot is 7 pixels across, a crossover edge's ring and a gain point's square 11, each centred on
// the point; the handles of the dynamics graphs fill the inside of their 9-pixel rings.
#include "CAutomixMan.h"
#include "CBlockManagerFactory.h"
#include "CCompMan.h"
#include "CCurveSet.h"
#include "CDynChannel.h"
#include "CDynGraphWnd.h"
#include "CEQMan.h"
#include "CGateCurve.h"
#include "CGateGraphWnd.h"
#include "CGraphFrame.h"
#include "CGraphPoint.h"
#include "CXoverCrossPoint.h"
#include "CXoverCurveSet.h"
#include "CXoverMan.h"
#include "Layout0853.h"
#include "Unit0853Fixture.h"

#include <QImage>
#include <QPainter>

#include <bit>
#include <functional>
#include <memory>

namespace {

using L = Layout0853;

// What a case draws: its picture, the point the mark is centred on, and the colour measured.
struct Drawn
{
    QImage image;
    QPoint centre;
    QColor colour;
};

class GraphMarksTest : public Unit0853Test
{
protected:
    void TearDown() override
    {
        unit->ResetManagers(-1);
        Unit0853Test::TearDown();
    }

    // A point alone on a white picture, as a graph draws it, in its curve's colour.
    static Drawn DrawPoint(CGraphPoint* point, bool curveColour)
    {
        CGraphFrame frame;
        frame.Layout(nullptr, {30, 8, 530, 308});
        point->UpdateHitRects(&frame);
        QImage image(560, 330, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const COLORREF c = point->GetCurveColour();
        point->Draw(&painter, &frame, c);
        painter.end();
        const PlotRect& hit = point->GetHitRect();
        const QColor colour = curveColour ? QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF) : QColor(Qt::black);
        return {image, QPoint(hit.left + 8, hit.top + 8), colour};
    }

    // A dynamics graph as it paints itself (the render lays it out first), with its handle's fill.
    static Drawn DrawGraph(QWidget* graph)
    {
        QImage image(graph->size(), QImage::Format_RGB32);
        graph->render(&image);
        return {image, QPoint(), QColor(128, 0, 0)};
    }

    CEQMan* OutputFilter()
    {
        // Band 0 of output 3: a PEQ at 1 kHz, 3 dB, switched on.
        Rec(L::FilterBand(3, 0)).value = std::bit_cast<DWORD>(1000.0f);
        Rec(L::FilterBand(3, 0) + 1).value = DWORD{30} << 16 | 80;
        Rec(L::FilterBand(3, 0) + 2).value = DWORD{1} << 24 | DWORD{1} << 16;
        return dynamic_cast<CEQMan*>(unit->GetOutputFilterManList(3, -1).front());
    }

    CGraphPoint* FbsFilter()
    {
        // Filter 0 set by the unit: 2.5 kHz, -9 dB, Q 10, mode Auto.
        Rec(L::FbsFilter(0)).value = std::bit_cast<DWORD>(2500.0f);
        Rec(L::FbsFilter(0) + 1).value = std::bit_cast<DWORD>(-9.0f);
        Rec(L::FbsFilter(0) + 2).value = std::bit_cast<DWORD>(10.0f);
        Rec(L::FbsFilter(0) + 3).value = 1u << 24;
        return dynamic_cast<CEQMan*>(unit->GetFbsManList(-1).front())->GetPointAt(0);
    }

    CXoverCurveSet* XoverWay()
    {
        // Outputs 2 and 3 a two-way group with 12 dB edges.
        int sizes[8] = {}, a[8] = {}, b[8] = {}, c[8] = {}, d[8] = {};
        sizes[2] = 2;
        a[2] = a[3] = b[2] = b[3] = 1;
        unit->ApplyXoverGroup(2, sizes, a, b, c, d);
        return dynamic_cast<CXoverMan*>(unit->GetXoverManList(2, -1).front())->GetWay(1);
    }

    Drawn Knee()
    {
        auto* comp = dynamic_cast<CCompMan*>(unit->GetOutputCompManList().front());
        comp->SetThreshold(0, -17); // off the grid lines
        graph = std::make_unique<CDynGraphWnd>(nullptr);
        auto* dyn = static_cast<CDynGraphWnd*>(graph.get());
        dyn->resize(300, 230);
        dyn->AttachManager(comp);
        Drawn drawn = DrawGraph(dyn);
        drawn.centre = QPoint(dyn->Channel()->Knee().x, dyn->Channel()->Knee().y);
        return drawn;
    }

    Drawn GateHandle()
    {
        auto* automix = dynamic_cast<CAutomixMan*>(unit->GetGateManList(-1).front());
        automix->SetGateThreshold(0, -17);
        graph = std::make_unique<CGateGraphWnd>(nullptr);
        auto* gate = static_cast<CGateGraphWnd*>(graph.get());
        gate->resize(300, 230);
        gate->AttachManager(automix);
        Drawn drawn = DrawGraph(gate);
        drawn.centre = QPoint(gate->Curve()->HandlePoint().x, gate->Curve()->HandlePoint().y);
        return drawn;
    }

    CBlockManagerFactory factory;
    std::unique_ptr<QWidget> graph;
};

// The pixels of one colour within 15 of a point, as offsets from it: left, top, right, bottom;
// nothing found gives an empty exten
std::vector<int> Extent(const Drawn& drawn)
{
    int left = 99, top = 99, right = -99, bottom = -99;
    for (int dy = -15; dy <= 15; ++dy)
        for (int dx = -15; dx <= 15; ++dx) {
            const QPoint at = drawn.centre + QPoint(dx, dy);
            if (!drawn.image.rect().contains(at) || drawn.image.pixelColor(at) != drawn.colour)
                continue;
            left = std::min(left, dx);
            right = std::max(right, dx);
            top = std::min(top, dy);
            bottom = std::max(bottom, dy);
        }
    if (right < left)
        return {};
    return {left, top, right, bottom};
}

} // namespace

TEST_F(GraphMarksTest, EveryPointsMarkIsCentredOnItsPixelsAndAsWideAsItsRectangle)
{
    struct Case
    {
        const char* mark;
        std::function<Drawn()> draw;
        int half; // the mark reaches this far from its point each way; -1: no mark
    };
    const Case cases[] = {
        {"a band's dot", [this] { return DrawPoint(OutputFilter()->GetPointAt(0), true); }, 3},
        {"a feedback filter's dot", [this] { return DrawPoint(FbsFilter(), true); }, 3},
        {"a high-pass edge's dot", [this] { return DrawPoint(XoverWay()->GetHighPassPoint(-1), true); }, 3},
        {"a high-pass edge's ring", [this] { return DrawPoint(XoverWay()->GetHighPassPoint(-1), false); }, 5},
        {"a low-pass edge's dot", [this] { return DrawPoint(XoverWay()->GetLowPassPoint(-1), true); }, 3},
        {"a low-pass edge's ring", [this] { return DrawPoint(XoverWay()->GetLowPassPoint(-1), false); }, 5},
        {"a way's gain point's dot", [this] { return DrawPoint(XoverWay()->GetThirdPoint(-1), true); }, 3},
        {"a way's gain point's square", [this] { return DrawPoint(XoverWay()->GetThirdPoint(-1), false); }, 5},
        {"a cross point, which draws nothing",
         [] {
             CXoverCrossPoint cross;
             cross.SetFrequencyAndGain(1000.0, 0.0);
             return DrawPoint(&cross, false);
         },
         -1},
        {"the compressor's knee inside its ring", [this] { return Knee(); }, 3},
        {"the gate's threshold inside its thick ring", [this] { return GateHandle(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        const Drawn drawn = c.draw();
        const int h = c.half;
        EXPECT_EQ(Extent(drawn), h < 0 ? std::vector<int>() : std::vector<int>({-h, -h, h, h}));
    }
}
