// The empty document's invitation in the program's own window, in English and in Japanese, on a
// laptop's and a desk's screen.
#include "RunningAppFixture.h"
#include "CFlowView.h"
#include "CMiraSplitterWnd.h"
#include "CMiraSubFrame.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

class FlowInvitation : public RunningOnScreenTest
{
};

// The invitation is written in the desktop's interface font with only its face changed, at that
// face's own width: as wide as the face draws the text at the invitation's height.
TEST_P(FlowInvitation, IsWrittenAtItsFacesOwnWidth)
{
    auto* flow = qobject_cast<CFlowView*>(m_frame->SubFrame()->GetSplitter()->GetPane(0));
    ASSERT_NE(flow, nullptr);
    QApplication::processEvents();
    QWidget* port = flow->viewport();
    const QImage window = port->screen()->grabWindow(m_frame->winId()).toImage();
    const QRect place(port->mapTo(m_frame, QPoint(0, 0)), port->size());
    QRect ink;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            if (window.pixelColor(x, y) == Qt::white)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty()) << "the invitation is drawn";

    QFont face = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    face.setFamilies({QCoreApplication::translate("CFlowView", "Arial")});
    face.setPixelSize(port->width() * 48 / 1024);
    const QString text = QCoreApplication::translate("CFlowView", "Click to configure unit");
    const int expected = QFontMetrics(face).tightBoundingRect(text).width();
    EXPECT_NEAR(ink.width(), expected, expected * 0.03) << "\"" << text.toStdString() << "\" at " << face.pixelSize() << " pixels";
}

INSTANTIATE_TEST_SUITE_P(Screens, FlowInvitation, ::testing::ValuesIn(kEveryScreen), ScreenSettingName);

} // namespace
