// Speed of the response graphs: recomputing the total response of all eight outputs, moving one
// band, and redrawing a full-size graph with twelve curves offscreen.
#include "CEQCoef.h"
#include "CGraphFrame.h"
#include "CResponseEngine.h"
#include "EQFilterType.h"
#include "ResponseGrid.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <chrono>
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

// As a curve set recomputes: the whole chain handed over at once.
void Recompute(CResponseEngine& engine, const Chain& chain)
{
    std::vector<const CEQCoef*> view;
    for (const auto& coef : chain) view.push_back(coef.get());
    engine.Reset();
    engine.MultiplyIn(view);
}

// The bound: the same numerator and denominator arithmetic as a plain loop over the rows, one
// section after another, that the compiler vectorises by itself (no zero factors, no decibels).
struct PlainResponse
{
    double re[ResponseGrid::kRows];
    double im[ResponseGrid::kRows];
};

void PlainRecompute(PlainResponse& h, const std::vector<std::array<double, 5>>& sections)
{
    const ResponseGrid& g = ResponseGrid::Get();
    std::fill(std::begin(h.re), std::end(h.re), 1.0);
    std::fill(std::begin(h.im), std::end(h.im), 0.0);
    for (const auto& c : sections) {
        for (int i = 0; i < ResponseGrid::kRows; ++i) {
            const double nr = c[0] + c[1] * g.cosW[i] + c[2] * g.cos2W[i];
            const double ni = -(c[1] * g.sinW[i] + c[2] * g.sin2W[i]);
            const double dr = 1.0 - c[3] * g.cosW[i] - c[4] * g.cos2W[i];
            const double di = c[3] * g.sinW[i] + c[4] * g.sin2W[i];
            const double r = 1.0 / (dr * dr + di * di);
            const double br = (nr * dr + ni * di) * r;
            const double bi = (ni * dr - nr * di) * r;
            const double hr = h.re[i];
            h.re[i] = hr * br - h.im[i] * bi;
            h.im[i] = hr * bi + h.im[i] * br;
        }
    }
}

std::vector<std::array<double, 5>> Sections(const Chain& chain)
{
    std::vector<std::array<double, 5>> sections;
    for (const auto& coef : chain) {
        std::array<double, 5> c{};
        coef->GetCoefficients(c.data());
        sections.push_back(c);
    }
    return sections;
}

template <typename Step>
double SecondsFor(int rounds, Step step)
{
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < rounds; ++k) step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reports x_plain: the engine's time over the plain loop's for the same chains, both measured
// here, rounds of one and the other taken in turn so that a busy machine slows both alike.
void BM_RecomputeEightOutputsOfTwentyFilters(benchmark::State& state)
{
    std::vector<Chain> chains;
    std::vector<std::vector<std::array<double, 5>>> sections;
    std::vector<CResponseEngine> engines(kOutputs);
    std::vector<PlainResponse> plain(kOutputs);
    for (int o = 0; o < kOutputs; ++o) {
        chains.push_back(MakeChain(o));
        sections.push_back(Sections(chains.back()));
    }
    auto engineStep = [&] {
        for (int o = 0; o < kOutputs; ++o) {
            Recompute(engines[o], chains[o]);
            benchmark::DoNotOptimize(engines[o].Magnitudes());
        }
    };
    auto plainStep = [&] {
        for (int o = 0; o < kOutputs; ++o) {
            PlainRecompute(plain[o], sections[o]);
            benchmark::DoNotOptimize(plain[o].re);
            benchmark::DoNotOptimize(plain[o].im);
        }
    };
    for (auto _ : state) engineStep();
    double engineSeconds = 0.0, plainSeconds = 0.0;
    for (int round = 0; round < 20; ++round) {
        engineSeconds += SecondsFor(50, engineStep);
        plainSeconds += SecondsFor(50, plainStep);
    }
    state.counters["x_plain"] = engineSeconds / plainSeconds;
    state.counters["plain_us"] = plainSeconds / 1000.0 * 1e6;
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
