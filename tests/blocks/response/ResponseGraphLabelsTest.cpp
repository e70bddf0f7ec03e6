// The labels of the response graphs in the program's own window, in both languages, at a
// laptop's screen and a desk's: the lowest label of the value axis and the lowest frequency
// label, which meet at the plot's lower left corner, stand apart.
#include "RunningAppFixture.h"
#include "BlockViews.h"
#include "CBlockManagerFactory.h"
#include "CDev0853.h"
#include "CFlow0853.h"
#include "CFlowView.h"
#include "CMainFrame.h"
#include "CMiraDoc.h"
#include "CMiraSplitterWnd.h"
#include "CMiraSubFrame.h"
#include "CMiraTabViewContainer.h"
#include "CResponseGraph.h"
#include "CResponseGraphWnd.h"
#include "CResponseViewBase.h"
#include "CTabViewBar.h"
#include "CommandIds.h"
#include "EveryEditorUnit.h"
#include "SharedUIFont.h"
#include "WindowPictures.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

struct Setting
{
    bool japanese;
    const char* screen;
    QSize window; // the screen less a panel and the window's title bar
};

class ResponseGraphLabelsTest : public RunningAppTest, public ::testing::WithParamInterface<Setting>
{
protected:
    static void SetUpTestSuite() { RegisterBlockViews(); }

    void SetUp() override
    {
        CleanProfileTest::SetUp();
        StartAppIn(GetParam().japanese);
        if (HasFatalFailure())
            return;
        m_frame->setGeometry(QRect(QPoint(0, 0), GetParam().window));
        m_doc->CreateUnit(1, TRUE);
        auto* unit = dynamic_cast<CDev0853*>(m_doc->GetUnit());
        ASSERT_NE(unit, nullptr);
        GiveEveryEditorKind(*m_frame, *unit);
        auto* flow = qobject_cast<CFlowView*>(m_frame->SubFrame()->GetSplitter()->GetPane(0));
        flow->OnInitialUpdate();
        m_frame->OnCommand(ID_VIEW_RESPONSE);
        // The crossover of outputs 5 and 6: the output and the crossover responses open.
        const RECT block = static_cast<CFlow0853*>(flow->GetElement(0))->GetOutputBlockRect(4, 1);
        const QPoint at((block.left + block.right) / 2, (block.top + block.bottom) / 2);
        QWidget* port = flow->viewport();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(at), QPointF(port->mapToGlobal(at)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(port, &event);
        }
        QApplication::processEvents();
    }

    std::unique_ptr<CBlockManagerFactory> m_factory = std::make_unique<CBlockManagerFactory>();
};

// The light ink (the labels' white) inside an area of a picture.
std::optional<QRect> InkIn(const QImage& picture, const QRect& area)
{
    std::optional<QRect> ink;
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (std::min({c.red(), c.green(), c.blue()}) > 140)
                ink = ink ? ink->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
        }
    return ink;
}

} // namespace

TEST_P(ResponseGraphLabelsTest, TheLowestValueAndFrequencyLabelsStandApart)
{
    const QString where = QString::fromLatin1(GetParam().japanese ? "ja-" : "en-") + QString::fromLatin1(GetParam().screen);
    const QFontMetrics metrics(GetSharedUIFont());
    const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
    CMiraTabViewContainer* tabs = m_frame->GetResponseBar()->GetContainer();
    ASSERT_EQ(tabs->count(), 2);
    // Amplitude from -18, phase from -180, group delay from 0: each lowest label at the bottom.
    const struct
    {
        const char* name;
        int command;
    } kinds[] = {{"amplitude", 32890}, {"phase", 32891}, {"group-delay", 32892}};
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        auto* view = dynamic_cast<CResponseViewBase*>(tabs->widget(i));
        ASSERT_NE(view, nullptr);
        for (const auto& kind : kinds) {
            const QString what = where + QLatin1Char('-') + tabs->tabText(i) + QLatin1Char('-') + QString::fromLatin1(kind.name);
            SCOPED_TRACE(what.toStdString());
            view->OnDisplayCommand(kind.command);
            QApplication::processEvents();
            CResponseGraphWnd* window = view->GetGraphWnd(0);
            const QImage picture = window->grab().toImage();
            LeavePicture(window, QStringLiteral("response-labels"), what);
            const PlotRect& plot = window->GetGraph()->GetPlotRect();
            // The value labels end left of the plot, the frequency labels lie under it.
            const auto value = InkIn(picture, QRect(0, plot.bottom - 12, plot.left - 1, 30));
            const auto frequency = InkIn(picture, QRect(plot.left - 1, plot.bottom + 1, 30, 16));
            ASSERT_TRUE(value && frequency);
            const int across = frequency->left() - value->right() - 1;
            const int down = frequency->top() - value->bottom() - 1;
            EXPECT_TRUE(across >= blank || down >= 1)
                << "the labels meet: " << across << " pixels between them across, " << down << " down";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ResponseGraphLabelsTest,
                         ::testing::Values(Setting{false, "laptop", QSize(1366, 704)}, Setting{false, "desk", QSize(1920, 1016)},
                                           Setting{true, "laptop", QSize(1366, 704)}, Setting{true, "desk", QSize(1920, 1016)}),
                         [](const ::testing::TestParamInfo<Setting>& info) {
                             return std::string(info.param.japanese ? "Japanese" : "English") + "_" + info.param.screen;
                         });
