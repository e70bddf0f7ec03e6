// Speed of the response graphs: recomputing the total response of all eight outputs, moving one
// band, and redrawing a full-size graph with twelve curves offscreen.
#include "CEQCoef.h"
#include "CGraphFrame.h"
#include "CResponseEngine.h"
#include "EQFilterType.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kOutputs = 8;
constexpr int kFiltersPerOutput = 20;

using Chain = std::vector<std::unique_ptr<CEQCoef>>;

// A realistic output chain: high- and low-pass edges, shelves, a horn equaliser and peaking bands.
Chain MakeChain(int output)
{
    static const int types[] = {EQ_HPF12, EQ_LPF12, EQ_LOW_SHELF, EQ_HIGH_SHELF, EQ_HORN, EQ_NOTCH, EQ_ALL_PASS};
    Chain chain;
    for (int i = 0; i < kFiltersPerOutput; ++i) {
        const int type = i < 7 ? types[i] : EQ_PEQ;
        auto coef = CreateCoefForType(type);
        const double hz = 30.0 * std::pow(1.4, i) * (1.0 + 0.01 * output);
        coef->SetParams(hz, (i % 2 ? -1.0 : 1.0) * (3.0 + i % 5), 0.7 + 0.3 * (i % 4), 1.0, TRUE);
        coef->Compute();
        chain.push_back(std::move(coef));
    }
    return chain;
}

void Recompute(CResponseEngine& engine, const Chain& chain)
{
    engine.Reset();
    for (const auto& coef : chain) engine.MultiplyIn(*coef);
}

void BM_RecomputeEightOutputsOfTwentyFilters(benchmark::State& state)
{
    std::vector<Chain> chains;
    std::vector<CResponseEngine> engines(kOutputs);
    for (int o = 0; o < kOutputs; ++o) chains.push_back(MakeChain(o));
    for (auto _ : state) {
        for (int o = 0; o < kOutputs; ++o) {
            Recompute(engines[o], chains[o]);
            benchmark::DoNotOptimize(engines[o].Magnitudes());
        }
    }
}
BENCHMARK(BM_RecomputeEightOutputsOfTwentyFilters)->Unit(benchmark::kMicrosecond);

void BM_MoveOneBand(benchmark::State& state)
{
    Chain chain = MakeChain(0);
    CResponseEngine engine;
    Recompute(engine, chain);
    CEQCoef& band = *chain[10];
    double hz = band.frequency;
    for (auto _ : state) {
        engine.DivideOut(band);
        hz = hz > 5000 ? 100 : hz * 1.05;
        band.SetParams(hz, band.gain, band.q, 1.0, TRUE);
        band.Compute();
        engine.MultiplyIn(band);
        benchmark::DoNotOptimize(engine.Magnitudes());
    }
}
BENCHMARK(BM_MoveOneBand)->Unit(benchmark::kMicrosecond);

void BM_RedrawGraphWithTwelveCurves(benchmark::State& state)
{
    constexpr int kCurves = 12;
    std::vector<CResponseEngine> engines(kCurves);
    for (int c = 0; c < kCurves; ++c) {
        Recompute(engines[c], MakeChain(c % kOutputs));
        engines[c].MultiplyGain(std::pow(10.0, (c - 6) / 20.0));
        engines[c].Magnitudes();
    }
    CGraphFrame frame;
    frame.Layout(nullptr, PlotRect{40, 10, 1190, 480});
    QImage image(1200, 500, QImage::Format_RGB32);
    image.fill(QColor(47, 79, 79));
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), QColor(47, 79, 79));  // the view's background
        frame.Draw(&painter);
        for (int c = 0; c < kCurves; ++c) {
            frame.SelectClip(&painter, TRUE, nullptr);
            engines[c].DrawMagnitude(&painter, &frame, FALSE, QColor::fromHsv(c * 30, 255, 200), Qt::SolidLine, 1);
            frame.SelectClip(&painter, FALSE, nullptr);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RedrawGraphWithTwelveCurves)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);  // fonts for the labels; widgets for the graph control
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
