// Speed of the flow view: a full repaint of the diagram of a 12-input, 8-output unit in a
// 1920 x 1080 view, and one hit test.
#include "CDataManRegistry.h"
#include "CDev0853.h"
#include "CFlow0853.h"
#include "CFlowView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The document of one unit, as far as the view asks.
class BenchDocument : public ILayoutDocument
{
public:
    // The steps run in a fixed order: channel counts, slot modules, parameter layout, crossover
    // combination, names, and last the pair link on 4 for ET_TRIM.
    BenchDocument()
    {
        unit.SetChannelCounts(12, 8);
        // The registry holds the unit's store from here until the destructor removes it again.
        registry.Add(&unit.GetDataMan());
        const int noModules[9] = {1, 9, 3, 0, 0, 0, 0, 0, 0};
        unit.SetSlotModules(noModules);
        unit.InitParameterLayout();
        // Only the first two entries of sizes are non-zero; the other four arrays, one entry for
        // each of eight outputs, are left at their defaults.
        const int sizes[8] = {2, 2, 0, 0, 0, 0, 0, 0};
        const int none[8] = {};
        const std::string noTemplates[8];
        unit.ApplyXoverCombination(sizes, none, none, none, none, noTemplates);
        unit.InitNames();
        unit.LinkPair(4, ET_TRIM);
    }
    ~BenchDocument() override { registry.Remove(&unit.GetDataMan()); }

    // Slot 0 is the only slot with a unit, and every other slot gives null. The const_cast is
    // needed because a const method hands out a non-const pointer.
    CDeviceMan* GetUnitAt(int slot) const override { return slot == 0 ? const_cast<CDev0853*>(&unit) : nullptr; }
    QString GetTitle() const override { return QStringLiteral("Bench"); }
    BOOL IsOnline() const override { return FALSE; }
    int GetConnectionMode() const override { return -1; }
    BOOL CanEditNames() const override { return TRUE; }
    BOOL CanChangeUnitConfiguration() const override { return TRUE; }
    BOOL CanEditUnit() const override { return TRUE; }
    // There is no undo or redo history, so callers get null for both.
    CUndoHistory* GetUndoHistory() override { return nullptr; }
    CUndoHistory* GetRedoHistory() override { return nullptr; }
    // View registration, updates and commands all do nothing here.
    void UpdateAllViews(ILayoutView*, int, CDeviceMan*) override {}
    void AddView(ILayoutView*) override {}
    void RemoveView(ILayoutView*) override {}
    void RouteCommand(int) override {}
    void UpdateCommand(CCmdUI&) override {}

    // Declared before unit, so it is built first and destroyed last, and the destructor's Remove
    // runs while both are still alive.
    CDataManRegistry registry;
    CDev0853 unit;
};

// The viewport is rendered into one reused image on each iteration. The width and height counters
// report the viewport's size, which can differ from the 1920 x 1080 given to the view.
void BM_FullRepaintOfTheFlowView(benchmark::State& state)
{
    BenchDocument document;
    CFlowView view(&document);
    // Shown (off screen), so that the view lays its viewport out at the full size.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    view.resize(1920, 1080);
    // Runs the pending show and resize events, so that the viewport size read next is the laid-out
    // one.
    QApplication::processEvents();
    QImage image(view.viewport()->size(), QImage::Format_RGB32);
    state.counters["width"] = image.width();
    state.counters["height"] = image.height();
    for (auto _ : state) {
        view.viewport()->render(&image);
        // Keeps the rendered pixels alive, so that the painting is not dropped.
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FullRepaintOfTheFlowView)->Unit(benchmark::kMillisecond);

void BM_HitTest(benchmark::State& state)
{
    BenchDocument document;
    CFlow0853 element;
    element.SetDevice(&document.unit);
    // The element is laid out once, and only the hit test is timed.
    element.Layout(0);
    // Points spread over the diagram, the last row and the name boxes included.
    int i = 0;
    for (auto _ : state) {
        // Steps of 37 and 53 spread the points over the diagram. For example, i = 3 gives x = 111
        // and y = 159 when the diagram is larger than that.
        const int x = (i * 37) % CFlow0853::kWidth;
        const int y = (i * 53) % CFlow0853::kHeight;
        // Both are set to -1 before each test, so the values read afterwards come from this call
        // or stay -1.
        int channel = -1;
        int part = -1;
        element.HitTest(x, y, &channel, &part);
        benchmark::DoNotOptimize(channel + part);
        ++i;
    }
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kNanosecond);

// Q5_FLOW_DUMP=DIR writes the diagram's picture in a few states to DIR as PNG files instead of
// timing, so that pictures from two builds can be compared pixel by pixel.
int DumpPictures(const QString& dir)
{
    BenchDocument document;
    CFlowView view(&document);
    view.resize(1920, 1080);
    view.SetActivePane();
    // Element 0 must be a CFlow0853; otherwise the program exits with 1.
    auto* element = dynamic_cast<CFlow0853*>(view.GetElement(0));
    if (!element)
        return 1;
    // Each picture is drawn straight from the element onto a gray image of the diagram's size, not
    // through the view, and saved as DIR/name.png. The result of the save is not checked.
    auto dump = [&](const char* name) {
        QImage image(CFlow0853::kWidth, CFlow0853::kHeight, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        element->Draw(&painter, TRUE);
        painter.end();
        image.save(dir + QStringLiteral("/") + QString::fromLatin1(name) + QStringLiteral(".png"));
    };
    // The states build on each other, so each picture shows what every call before it left behind.
    // Reordering the calls changes the later pictures.
    dump("matrix");
    element->MoveSelection(0);
    dump("output-fader");
    element->MoveSelection(2);
    element->MoveSelection(0);
    dump("output-row-1");
    document.unit.SetElementProtectLevel(1, ET_OUTPUT_FILTER, 1);
    document.unit.SetElementProtectLevel(3, ET_TRIM, 1);
    dump("protected");
    const int cards[9] = {10, 9, 4, 1, 5, 11, 4, 7, 0};
    document.unit.SetSlotModules(cards);
    // After the slot modules change, the element is laid out again before the next dump.
    element->Layout(0);
    dump("cards");
    // Clicks the centre of each of slots 0 to 5. For example, left 100 and right 140 give x = 120.
    for (int k = 0; k < 6; ++k) {
        const RECT slot = element->GetSlotRect(k);
        element->ClickAt((slot.left + slot.right) / 2, (slot.top + slot.bottom) / 2);
        // The temporary QByteArray lives to the end of the full expression, so constData stays
        // valid for the call.
        dump(QStringLiteral("card-%1").arg(k).toLatin1().constData());
    }
    std::printf("viewport %d x %d\n", view.viewport()->width(), view.viewport()->height());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // When Q5_FLOW_DUMP is set, the program only writes the pictures and runs no benchmark.
    if (const char* dir = std::getenv("Q5_FLOW_DUMP"))
        return DumpPictures(QString::fromLocal8Bit(dir));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
