// One step of a band drag on a twelve-band equaliser: the mouse move writes the band's records,
// recomputes its coefficients and the curve, and the graph control's plot repaints at 1200 x 500.
#include "CCurveSet.h"
#include "CDataMan.h"
#include "CEQCtrl.h"
#include "CGraphPoint.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <bit>
#include <vector>

namespace {

constexpr int kBands = 12;
constexpr int kFirstBandRecord = 462;

void BM_DragStepOfOneBandOfTwelve(benchmark::State& state)
{
    CDataMan store;
    std::vector<int> records;
    for (int k = 0; k < kBands; ++k) {
        const int r = kFirstBandRecord + 3 * k;
        const float hz = 40.0f * static_cast<float>(1 << (k % 9)) + 10.0f * static_cast<float>(k);
        store.MemoryRecord(0, r).value = std::bit_cast<DWORD>(hz);
        store.MemoryRecord(0, r + 1).value = (static_cast<DWORD>(((k % 5) - 2) * 30) << 16) | 60u;
        store.MemoryRecord(0, r + 2).value = (1u << 24) | (1u << 16); // PEQ, on
        records.push_back(r);
    }
    CCurveSet curve;
    curve.Bind(0, nullptr, records, &store, 0);
    CEQCtrl control;
    control.resize(1200, 500);
    CEQGraphPlot* plot = control.CreatePlot();
    plot->Layout(&control, {30, 8, 1200 - 16, 500 - 16});
    plot->AttachCurveSet(&curve);
    CGraphPoint* band = curve.GetPoint(5);
    band->UpdateHitRects(plot);
    const PlotRect& hit = band->GetHitRect();
    const int x = (hit.left + hit.right) / 2;
    const int y = (hit.top + hit.bottom) / 2;
    plot->OnLButtonDown(0, x, y);
    QImage image(1200, 500, QImage::Format_RGB32);
    int step = 0;
    for (auto _ : state) {
        // Back and forth over 40 pixels, so every step moves the band.
        const int dx = (step++ % 2) ? 40 : -40;
        plot->OnMouseMove(0, x + dx, y - dx / 4);
        QPainter painter(&image);
        plot->Draw(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    plot->OnLButtonUp(0, x, y);
}
BENCHMARK(BM_DragStepOfOneBandOfTwelve)->Unit(benchmark::kMicrosecond);

}  // namespace
