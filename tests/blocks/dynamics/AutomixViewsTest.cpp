#include "BlockSupport.h"
#include "CAutomixMan.h"
#include "CAutomixStripView.h"
#include "CBlockManagerFactory.h"
#include "CGateCurve.h"
#include "CGateGraphWnd.h"
#include "CNotifySpinButton.h"
#include "JapaneseTexts.h"
#include "Unit0853Fixture.h"
#include "UndoGates.h"
#include "UserMessages.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using F = CAutomixMan;

class AutomixViewsTest : public Unit0853Test
{
protected:
    void SetUp() override
    {
        Unit0853Test::SetUp();
        ASSERT_FALSE(unit->GetGateManList(-1).empty());
        automix = dynamic_cast<CAutomixMan*>(unit->GetGateManList(-1).front());
        ASSERT_NE(automix, nullptr);
    }
    void TearDown() override
    {
        views.clear();
        unit->ResetManagers(-1);
        Unit0853Test::TearDown();
    }

    template <typename View>
    View* Open()
    {
        View* view = nullptr;
        {
            CurrentManagerScope scope(automix);
            view = new View(nullptr);
        }
        views.emplace_back(view);
        view->resize(800, 300);
        view->OnInitialUpdate();
        view->show();
        return view;
    }

    static void Answer(CAutomixStripView* view, const QString& text)
    {
        ASSERT_NE(view->OpenDialog(), nullptr);
        view->OpenDialog()->GetEdit()->setText(text);
        view->OpenDialog()->accept();
    }

    int UndoSteps() { return doc.undo.GetStepCount(); }

    CBlockManagerFactory factory;
    CAutomixMan* automix = nullptr;
    std::vector<std::unique_ptr<QWidget>> views;
};

} // namespace

TEST_F(AutomixViewsTest, GateAllChoosesTimesFromMenusAndHoldsOneUndoStepPerSpinPress)
{
    auto* page = Open<CAutomixAllTabView>();
    page->Button(2, F::LevelAttack)->click();
    ASSERT_NE(page->OpenMenu(), nullptr);
    QList<QAction*> items = page->OpenMenu()->actions();
    ASSERT_EQ(items.size(), 25);
    EXPECT_EQ(items[10]->text(), QStringLiteral("  20"));
    EXPECT_EQ(items[0]->text(), QStringLiteral("   0.2"));
    items[10]->trigger();
    EXPECT_EQ(automix->GetLevelAttack(2, -1), 10);
    EXPECT_EQ(page->Button(2, F::LevelAttack)->text(), QStringLiteral("  20"));
    page->Button(2, F::LevelAttack)->click();
    page->OpenMenu()->actions()[0]->trigger();
    EXPECT_EQ(page->Button(2, F::LevelAttack)->text(), QStringLiteral("0.20"));
    page->Button(2, F::GateHold)->click();
    items = page->OpenMenu()->actions();
    ASSERT_EQ(items.size(), 17);
    EXPECT_EQ(items[0]->text(), QStringLiteral("   10"));
    EXPECT_EQ(items[16]->text(), QStringLiteral("10000"));
    page->OpenMenu()->close();

    automix->SetGateThreshold(4, -40);
    const int before = UndoSteps();
    CNotifySpinButton* spin = page->Spin(4, F::GateThreshold);
    for (int i = 0; i < 14; ++i)
        emit spin->deltaPos(-1);
    emit spin->released();
    EXPECT_EQ(automix->GetGateThreshold(4, -1), -50);
    EXPECT_EQ(UndoSteps(), before + 1);
    EXPECT_TRUE(g_bRecordUndo);
    EXPECT_EQ(page->Button(4, F::GateThreshold)->text(), QStringLiteral("-50"));
}

TEST_F(AutomixViewsTest, DuckerPriorityIsTypedAsShownAndCutTowardZero)
{
    auto* page = Open<CAutomixDucTabView>();
    page->Button(6, F::DuckerPriority)->click();
    Answer(page, QStringLiteral("2.9"));
    EXPECT_EQ(automix->GetDuckerPriority(6, -1), 1);
    EXPECT_EQ(page->Button(6, F::DuckerPriority)->text(), QStringLiteral("2"));
    page->Button(6, F::DuckerPriority)->click();
    Answer(page, QStringLiteral("two"));
    EXPECT_FALSE(page->OpenDialog()->GetRefusal().isEmpty()) << "a word is refused, the dialog stays";
}

TEST_F(AutomixViewsTest, OnOffSwitchesFromWhatItShowedAndAProtectedChannelKeepsItsButton)
{
    auto* page = Open<CAutomixNOMTabView>();
    QPushButton* nom = page->Button(3, F::NomOn);
    const int was = automix->GetNomOn(3, -1);
    nom->click();
    EXPECT_NE(automix->GetNomOn(3, -1), was);
    EXPECT_EQ(nom->isChecked(), automix->GetNomOn(3, -1) > 0);

    page->AttenuationButton(1)->click();
    EXPECT_EQ(page->OpenDialog(), nullptr) << "the document's restriction holds the NOM attenuation";
    doc.nomAttenuation = TRUE;
    page->AttenuationButton(1)->click();
    Answer(page, QStringLiteral("6.7"));
    EXPECT_EQ(automix->GetNomAttenuation(1, -1), 6);
    EXPECT_EQ(page->AttenuationButton(1)->text(), QStringLiteral("6"));

    Store().SetBlockMode(3, ET_GATE, 3, -1); // above the user's level
    const bool shown = nom->isChecked();
    const int now = automix->GetNomOn(3, -1);
    nom->click();
    EXPECT_EQ(nom->isChecked(), shown);
    EXPECT_EQ(automix->GetNomOn(3, -1), now);
}

TEST_F(AutomixViewsTest, TheChannelPageFollowsTheCurrentInputAndItsGraph)
{
    auto* page = Open<CAutomixTabView>();
    automix->SetCurrentChannel(5);
    page->SendMessage(UM_CHANNELCHANGED, 0, 0);
    CGateGraphWnd* graph = page->Graph();
    ASSERT_NE(graph->Curve(), nullptr);
    EXPECT_EQ(graph->Curve()->GetChannel(), 5);

    page->Button(0, F::GateThreshold)->click();
    Answer(page, QStringLiteral("25"));
    EXPECT_EQ(automix->GetGateThreshold(5, -1), 20);
    EXPECT_EQ(graph->Curve()->HandlePoint(), graph->Plot().DbToPoint(20, 20));

    const int before = UndoSteps();
    const TransferPlot& plot = graph->Plot();
    QTest::mousePress(graph, Qt::LeftButton, {}, QPoint(plot.Px(-30), plot.Py(-30)));
    QTest::mouseMove(graph, QPoint(plot.Px(-20), plot.Py(-10.3)));
    QTest::mouseMove(graph, QPoint(plot.Px(-20), plot.Py(-12.3)));
    QTest::mouseRelease(graph, Qt::LeftButton, {}, QPoint(plot.Px(-20), plot.Py(-12.3)));
    EXPECT_EQ(automix->GetGateThreshold(5, -1), -12);
    EXPECT_EQ(page->Button(0, F::GateThreshold)->text(), QStringLiteral("-12"));
    EXPECT_EQ(UndoSteps(), before + 1);
    doc.undo.Replay(&doc.redo);
    EXPECT_EQ(automix->GetGateThreshold(5, -1), 20);
}

TEST_F(AutomixViewsTest, OnlyAChangedGateStatusRepaintsItsLamp)
{
    auto* page = Open<CAutomixAllTabView>();
    Store().SystemRecord(55 + 4).value = 0x01000000;
    page->SendMessage(UM_GATESTATUSRECEIVED, 0, 0);
    EXPECT_EQ(page->LampState(4), 0) << "without a link the lamps stay dark";
    doc.connected = TRUE; // the link is open, the session not yet running
    EXPECT_EQ(page->SendMessage(UM_GATESTATUSRECEIVED, 0, 0), 1);
    EXPECT_EQ(page->LampState(4), 1);
    EXPECT_EQ(page->LampState(3), 0);
}

TEST_F(AutomixViewsTest, InJapaneseOnOffStayAndAClosedDepthShowsMinusInfinity)
{
    JapaneseTexts japanese;
    automix->SetGateDepth(0, -70);
    automix->SetGateOn(0, 0); // stores On
    automix->SetDuckerDepth(0, -70);
    auto* gates = Open<CAutomixAllTabView>();
    EXPECT_EQ(gates->Button(0, F::GateDepth)->text(), QString::fromUtf8("-\u221e"));
    EXPECT_EQ(gates->Button(0, F::GateOn)->text(), QStringLiteral("On"));
    EXPECT_EQ(gates->Button(1, F::GateOn)->text(), QStringLiteral("Off"));
    auto* ducker = Open<CAutomixDucTabView>();
    EXPECT_EQ(ducker->Button(0, F::DuckerDepth)->text(), QString::fromUtf8("-\u221e"));
    // The print-out's texts are the pages' own.
    EXPECT_EQ(automix->GetParamText(0, 10, -1), "-\u221e");
    EXPECT_EQ(automix->GetParamText(0, 14, -1), "On");
}

TEST_F(AutomixViewsTest, TheMetersStopAtTheTopOfTheirScale)
{
    auto* page = Open<CAutomixTabView>();
    CGateGraphWnd* graph = page->Graph();
    unit->SetOnlineState(1);
    Store().SystemRecord(25 + 0).value = 0xFFFF0000u;  // input 1 at +26 dB
    Store().SystemRecord(244 + 0).value = 0x80000000u; // the gate open
    graph->RefreshLevels();
    const QImage picture = graph->grab().toImage();
    unit->SetOnlineState(0);
    const TransferPlot& plot = graph->Plot();
    const int inBar = plot.Plot().right + 26 + 4;
    EXPECT_EQ(picture.pixelColor(inBar, plot.Py(19.0)), QColor(255, 0, 0)) << "red at the top of the scale";
    EXPECT_NE(picture.pixelColor(inBar, plot.Py(24.0)), QColor(255, 0, 0)) << "nothing above it";
}
