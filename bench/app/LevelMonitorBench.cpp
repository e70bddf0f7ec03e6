// Speed of the level monitor: one frame of 20 meters (12 inputs, 8 outputs), from the meter
// words the link has just stored to the painted panel picture.
#include "CDev0853.h"
#include "CLevelWnd.h"
#include "IUnitDocument.h"
#include "Layout0853.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

// A document whose link is open: the unit's readings count.
class ConnectedDocument : public IUnitDocument
{
public:
    void SetModifiedFlag(BOOL) override {}
    BOOL IsConnected() const override { return TRUE; }
};

DWORD LevelWord(double db)
{
    return static_cast<DWORD>(std::lround(32768.0 * std::pow(10.0, db / 20.0 - 1.0))) << 16;
}

void BM_MonitorFrameOfTwentyMeters(benchmark::State& state)
{
    ConnectedDocument document;
    CDev0853 unit;
    unit.SetDocument(&document);
    unit.SetChannelCounts(12, 8);
    const int codes[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    unit.SetSlotModules(codes);
    unit.InitParameterLayout();
    CLevelWnd panel;
    panel.SetDevice(&unit);
    panel.SetRect(2, 2, 2 + CLevelWnd::kWidth, 2 + CLevelWnd::kHeight);
    QImage picture(214, 491, QImage::Format_RGB32);
    {
        QPainter painter(&picture);
        panel.Draw(&painter);
    }
    // Two sets of readings in turn, so that every meter changes in every frame.
    DWORD words[2][20];
    for (int m = 0; m < 20; ++m) {
        words[0][m] = LevelWord(-35.0 + 2.7 * m);
        words[1][m] = LevelWord(-33.5 + 2.6 * m);
    }
    CDataMan& store = unit.GetDataMan();
    int frame = 0;
    for (auto _ : state) {
        const DWORD* set = words[frame++ & 1];
        for (int i = 0; i < 12; ++i)
            store.SystemRecord(Layout0853::SysInputLevel(i)).value = set[i];
        for (int j = 0; j < 8; ++j)
            store.SystemRecord(Layout0853::SysOutputLevel(j)).value = set[12 + j];
        QPainter painter(&picture);
        panel.DrawLevels(&painter);
        painter.end();
        benchmark::DoNotOptimize(panel.TakePaintedRegion());
    }
}
BENCHMARK(BM_MonitorFrameOfTwentyMeters)->Unit(benchmark::kMicrosecond);

} // namespace
