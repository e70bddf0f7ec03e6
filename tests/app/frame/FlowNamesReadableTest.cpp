// The names on the flow diagram of the program's own window, and the edit that renames them, in
// both languages at a laptop's and a desk's screen: read from the pictures, every glyph of a name,
// Japanese or Latin, shows whole inside its box, its middle on its connector's line.
#include "RunningAppFixture.h"
#include "CDeviceMan.h"
#include "CFlow0853.h"
#include "CFlowView.h"
#include "CInplaceEdit.h"
#include "CMiraSubFrame.h"
#include "CShiftJisText.h"
#include "FitTextToWidth.h"
#include "GlyphInk.h"
#include "Layout0853.h"
#include "RectToQt.h"
#include "SharedUIFont.h"
#include "WindowPictures.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

QImage WhitePicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

// The text drawn whole in the font, black on white, as far as the given width shows of it.
QImage TextPicture(const QFont& font, const QString& text, int width)
{
    QImage picture = WhitePicture(QSize(width, 100));
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(0, 60), text);
    painter.end();
    return picture;
}

// The rows of ink of the text's glyphs drawn whole in the font, as far as the width shows of it.
Ink WholeInk(const QFont& font, const QString& text, int width)
{
    const QImage picture = TextPicture(font, text, width);
    return InkIn(picture, picture.rect());
}

const QString kJapaneseName = QStringLiteral("\u65E5\u672C\u8A9E\u306E\u540D\u524D\u3092\u3053\u3053\u306B"); // the name
const QString kJapaneseTyped = QStringLiteral("\u540D\u524D"); // short enough to show whole in an input's edit

enum class NameKind
{
    Input,
    Output,
    Unit,
};

struct NameCase
{
    const char* what;
    NameKind kind;
    int index;
    QString name;
};

class FlowNamesReadableTest : public RunningAppTest
{
protected:
    void SetUp() override { CleanProfileTest::SetUp(); }

    void Start(bool japanese, QSize window)
    {
        m_flow = StartWithUnitIn(japanese, window);
        ASSERT_NE(m_flow, nullptr);
        m_element = static_cast<CFlow0853*>(m_flow->GetElement(0));
        ASSERT_NE(m_element, nullptr);
    }

    static int Record(const NameCase& c)
    {
        switch (c.kind) {
        case NameKind::Input: return Layout0853::SysInputName(c.index);
        case NameKind::Output: return Layout0853::SysOutputName(c.index);
        default: return Layout0853::kSysUnitName;
        }
    }

    QRect Box(const NameCase& c) const
    {
        switch (c.kind) {
        case NameKind::Input: return ToQRect(m_element->GetInputNameRect(c.index));
        case NameKind::Output: return ToQRect(m_element->GetOutputNameRect(c.index));
        default: return ToQRect(m_element->GetUnitNameRect());
        }
    }

    // The line a name's connector runs on; none for the unit's name.
    static int Connector(const NameCase& c) { return c.kind == NameKind::Unit ? -1 : 31 + 25 * c.index; }

    // The area of the diagram where only the name's ink can be: its box and a band above and
    // below, short of the input terminal on the right, and the unit's name and the first input's
    // each short of the other's box.
    QRect ReadArea(const NameCase& c) const
    {
        const QRect box = Box(c);
        QRect area = box.adjusted(0, -6, 4, 6);
        if (c.kind == NameKind::Input)
            area.setRight(43);
        if (c.kind == NameKind::Input && c.index == 0)
            area.setTop(std::max(area.top(), ToQRect(m_element->GetUnitNameRect()).bottom() + 1));
        if (c.kind == NameKind::Unit)
            area.setBottom(std::min(area.bottom(), ToQRect(m_element->GetInputNameRect(0)).top() - 1));
        area.setTop(std::max(area.top(), 1));
        area.setRight(std::min(area.right(), CFlow0853::kWidth - 2));
        return area;
    }

    QPoint ScrollTo(const QRect& area)
    {
        QScrollBar* across = m_flow->horizontalScrollBar();
        QScrollBar* down = m_flow->verticalScrollBar();
        across->setValue(std::clamp(area.left() - 60, across->minimum(), across->maximum()));
        down->setValue(std::clamp(area.top() - 60, down->minimum(), down->maximum()));
        QApplication::processEvents();
        return QPoint(across->value(), down->value());
    }

    void Send(QEvent::Type type, const QPoint& at)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QWidget* port = m_flow->viewport();
        QMouseEvent event(type, at, port->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(port, &event);
    }

    // Opens the rename as a user does: a click selects the name, a click on it again arms the
    // rename and the timer opens the edit.
    CInplaceEdit* OpenRename(const QRect& boxInView)
    {
        for (int click = 0; click < 2; ++click) {
            Send(QEvent::MouseButtonPress, boxInView.center());
            Send(QEvent::MouseButtonRelease, boxInView.center());
        }
        if (!m_flow->IsRenameArmed())
            return nullptr;
        m_flow->FireRenameTimer();
        CInplaceEdit* edit = CFlow0853::GetInplaceEdit();
        return edit && edit->isVisible() ? edit : nullptr;
    }

    std::vector<NameCase> Cases() const
    {
        return {
            {"input 1, Japanese", NameKind::Input, 0, kJapaneseName},
            {"input 3", NameKind::Input, 2, QStringLiteral("In 3")},
            {"input 5, with descenders", NameKind::Input, 4, QStringLiteral("Gypsy")},
            {"output 1, Japanese", NameKind::Output, 0, QStringLiteral("\u51FA\u529B")},
            {"output 3", NameKind::Output, 2, QStringLiteral("Out 3")},
            {"the unit, Japanese and Latin", NameKind::Unit, 0, QStringLiteral("\u30DB\u30FC\u30EB Hall")},
        };
    }

    // Only the names read are written; their neighbours are left empty, so that no other ink
    // comes near.
    void WriteNames()
    {
        CDeviceMan* unit = m_doc->GetUnit();
        for (int i = 0; i < 12; ++i)
            unit->SetNameString(Layout0853::SysInputName(i), std::string());
        for (int j = 0; j < 8; ++j)
            unit->SetNameString(Layout0853::SysOutputName(j), std::string());
        for (const NameCase& c : Cases())
            unit->SetNameString(Record(c), CShiftJisText::FromUnicode(c.name, CDeviceMan::kNameLength));
        m_element->InvalidateNames();
        QApplication::processEvents();
    }

    CFlowView* m_flow = nullptr;
    CFlow0853* m_element = nullptr;
};

const std::pair<bool, QSize> kScreens[] = {
    {false, QSize(1366, 768)},
    {false, QSize(1920, 1080)},
    {true, QSize(1366, 768)},
    {true, QSize(1920, 1080)},
};

std::string Trace(bool japanese, QSize window)
{
    return std::string(japanese ? "Japanese " : "English ") + std::to_string(window.width()) + "x" + std::to_string(window.height());
}

TEST_F(FlowNamesReadableTest, NamesShowWholeGlyphsInTheirBoxesOnTheirConnectors)
{
    for (const auto& [japanese, window] : kScreens) {
        SCOPED_TRACE(Trace(japanese, window));
        Start(japanese, window);
        ASSERT_FALSE(HasFatalFailure());
        WriteNames();
        for (const NameCase& c : Cases()) {
            SCOPED_TRACE(c.what);
            const QRect box = Box(c);
            const QRect area = ReadArea(c);
            const QPoint scroll = ScrollTo(area);
            const QImage picture = m_flow->viewport()->grab().toImage();
            const Ink ink = InkIn(picture, area.translated(-scroll));
            ASSERT_TRUE(ink.Any()) << "the name shows";
            const int top = ink.top + scroll.y();
            const int bottom = ink.bottom + scroll.y();
            EXPECT_GE(top, box.top()) << "no glyph runs above its box";
            EXPECT_LE(bottom, box.bottom()) << "no glyph runs below its box";
            // The name as the diagram cuts it, drawn whole in the diagram's font.
            const QFont font = m_element->GetNameFont();
            const QString shown = FitTextToWidth(QFontMetrics(font), box.width(), c.name, 12);
            EXPECT_EQ(ink.Rows(), WholeInk(font, shown, area.width()).Rows()) << "every row of its glyphs shows";
            if (Connector(c) >= 0) {
                EXPECT_NEAR((top + bottom) / 2.0, Connector(c), 2.0) << "the name's middle lies on its connector";
            }
        }
        ScrollTo(QRect());
        LeavePicture(m_flow->viewport(), QStringLiteral("flow-names"), QString::fromStdString(Trace(japanese, window)));
        ExitApp();
    }
}

// The columns of a picture's area with dark ink that the other picture does not have there.
QList<int> InkColumns(const QImage& picture, const QImage& without, const QRect& area)
{
    QList<int> columns;
    const QRect inside = area & picture.rect();
    for (int x = inside.left(); x <= inside.right(); ++x)
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            if (qGray(picture.pixel(x, y)) < 128 && qGray(without.pixel(x, y)) >= 128) {
                columns << x;
                break;
            }
    return columns;
}

// The dark ink of a picture's area that the other picture does not have there, cut to its
// bounds: white with black where the ink is. Null when there is none.
QImage InkMask(const QImage& picture, const QImage& without, const QRect& area)
{
    const QRect inside = area & picture.rect();
    QRect bounds;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(picture.pixel(x, y)) < 128 && qGray(without.pixel(x, y)) >= 128)
                bounds |= QRect(x, y, 1, 1);
    if (bounds.isEmpty())
        return {};
    QImage mask(bounds.size(), QImage::Format_Mono);
    mask.fill(0);
    for (int y = 0; y < bounds.height(); ++y)
        for (int x = 0; x < bounds.width(); ++x) {
            const QPoint at = bounds.topLeft() + QPoint(x, y);
            mask.setPixel(x, y, qGray(picture.pixel(at)) < 128 && qGray(without.pixel(at)) >= 128 ? 1 : 0);
        }
    return mask;
}

// How wide the dark ink of the text is, drawn whole in the font.
int WholeInkWidth(const QFont& font, const QString& text)
{
    const QImage picture = TextPicture(font, text, 200);
    const QList<int> columns = InkColumns(picture, WhitePicture(picture.size()), picture.rect());
    return columns.isEmpty() ? 0 : columns.last() - columns.first() + 1;
}

// Every name leaves a gap to its connector's terminal, long ones too: the inputs' names end before
// it, "In 10" to "In 12" whole, the outputs' start after it.
TEST_F(FlowNamesReadableTest, NamesLeaveAGapToTheirTerminals)
{
    constexpr int kGap = 3; // blank columns at least, as the short names leave
    const QString longLatin = QStringLiteral("Vocal microphone");
    const QString longJapanese = QStringLiteral("\u53F8\u4F1A\u30DE\u30A4\u30AF"); // "MC's microphone"
    for (const auto& [japanese, window] : kScreens) {
        SCOPED_TRACE(Trace(japanese, window));
        Start(japanese, window);
        ASSERT_FALSE(HasFatalFailure());
        ShowAtSize(window);
        QApplication::processEvents();
        ScrollTo(QRect());
        CDeviceMan* unit = m_doc->GetUnit();
        std::vector<std::string> kept;
        for (int i = 0; i < 12; ++i)
            kept.push_back(unit->GetInputName(i));
        const auto names = [&](bool shown) {
            for (int i = 0; i < 12; ++i)
                unit->SetNameString(Layout0853::SysInputName(i), shown ? kept[i] : std::string());
            unit->SetNameString(Layout0853::SysInputName(0), shown ? CShiftJisText::FromUnicode(longLatin, CDeviceMan::kNameLength) : std::string());
            unit->SetNameString(Layout0853::SysInputName(1), shown ? CShiftJisText::FromUnicode(longJapanese, CDeviceMan::kNameLength) : std::string());
            unit->SetNameString(Layout0853::SysOutputName(0), shown ? CShiftJisText::FromUnicode(longLatin, CDeviceMan::kNameLength) : std::string());
            unit->SetNameString(Layout0853::SysOutputName(1), shown ? CShiftJisText::FromUnicode(longJapanese, CDeviceMan::kNameLength) : std::string());
            unit->SetNameString(Layout0853::SysOutputName(2), shown ? std::string("Out 3") : std::string());
            m_element->InvalidateNames();
            QApplication::processEvents();
            return m_flow->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage blank = names(false);
        const QImage named = names(true);
        const QImage white = WhitePicture(blank.size());
        LeavePicture(m_flow->viewport(), QStringLiteral("flow-names"), QString::fromStdString(Trace(japanese, window)) + QStringLiteral(" gaps"));
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE("input " + std::to_string(i + 1));
            const int connector = Connector({"", NameKind::Input, i, {}});
            const QRect band(0, connector - 8, 110, 17);
            const QList<int> name = InkColumns(named, blank, band);
            const QList<int> terminal = InkColumns(blank, white, QRect(30, connector - 3, 30, 7));
            ASSERT_FALSE(name.isEmpty());
            ASSERT_FALSE(terminal.isEmpty());
            EXPECT_GE(terminal.first() - name.last() - 1, kGap) << "blank columns before the terminal";
            if (i >= 9) {
                EXPECT_NEAR(name.last() - name.first() + 1, WholeInkWidth(m_element->GetNameFont(), QString::fromStdString(kept[i])), 1)
                    << "the name shows whole";
            }
        }
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE("output " + std::to_string(j + 1));
            const int connector = Connector({"", NameKind::Output, j, {}});
            const QList<int> name = InkColumns(named, blank, QRect(660, connector - 8, CFlow0853::kWidth - 661, 17));
            const QList<int> terminal = InkColumns(blank, white, QRect(700, connector - 3, 16, 7));
            ASSERT_FALSE(name.isEmpty());
            ASSERT_FALSE(terminal.isEmpty());
            EXPECT_GE(name.first() - terminal.last() - 1, kGap) << "blank columns after the terminal";
        }
        ExitApp();
    }
}

// Names of a user's usual length fit the boxes they were given: the interface face the diagram
// was laid out for shows "Vocal", "Piano" and "Mon L" whole there, and so does the diagram here.
TEST_F(FlowNamesReadableTest, ShortNamesShowWhole)
{
    const NameCase names[] = {
        {"input 1", NameKind::Input, 0, QStringLiteral("Vocal")},
        {"input 2", NameKind::Input, 1, QStringLiteral("Piano")},
        {"output 1", NameKind::Output, 0, QStringLiteral("Mon L")},
    };
    for (const auto& [japanese, window] : kScreens) {
        SCOPED_TRACE(Trace(japanese, window));
        Start(japanese, window);
        ASSERT_FALSE(HasFatalFailure());
        ShowAtSize(window);
        QApplication::processEvents();
        ScrollTo(QRect());
        CDeviceMan* unit = m_doc->GetUnit();
        const auto picture = [&](bool named) {
            for (const NameCase& c : names)
                unit->SetNameString(Record(c), named ? CShiftJisText::FromUnicode(c.name, CDeviceMan::kNameLength) : std::string());
            m_element->InvalidateNames();
            QApplication::processEvents();
            return m_flow->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage blank = picture(false);
        const QImage named = picture(true);
        LeavePicture(m_flow->viewport(), QStringLiteral("flow-names"), QString::fromStdString(Trace(japanese, window)) + QStringLiteral(" short"));
        const QFont font = m_element->GetNameFont();
        EXPECT_EQ(font.stretch(), GetSharedUIFont().stretch()) << "the names are drawn in the shared interface font";
        for (const NameCase& c : names) {
            SCOPED_TRACE(c.what);
            const int connector = Connector(c);
            const QRect band = c.kind == NameKind::Input ? QRect(0, connector - 8, 110, 17)
                                                         : QRect(660, connector - 8, CFlow0853::kWidth - 661, 17);
            const QImage shown = InkMask(named, blank, band);
            ASSERT_FALSE(shown.isNull());
            EXPECT_EQ(shown, InkMask(TextPicture(font, c.name, 200), WhitePicture(QSize(200, 100)), QRect(0, 0, 200, 100)))
                << "the name shows whole";
        }
        ExitApp();
    }
}

TEST_F(FlowNamesReadableTest, TheRenameEditShowsWholeGlyphsOverItsBox)
{
    const QString typed[] = {kJapaneseTyped, QStringLiteral("In 2"), QStringLiteral("Gyp")};
    for (const auto& [japanese, window] : kScreens) {
        SCOPED_TRACE(Trace(japanese, window));
        Start(japanese, window);
        ASSERT_FALSE(HasFatalFailure());
        WriteNames();
        for (const NameCase& c : Cases()) {
            SCOPED_TRACE(c.what);
            const QRect box = Box(c);
            const QPoint scroll = ScrollTo(ReadArea(c));
            CInplaceEdit* edit = OpenRename(box.translated(-scroll));
            ASSERT_NE(edit, nullptr) << "the rename opens";
            EXPECT_EQ(edit->geometry(), box.translated(-scroll)) << "the edit lies on the name's box";
            for (const QString& text : typed) {
                SCOPED_TRACE(text.toStdString());
                CommitTyped(*edit, text);
                ASSERT_EQ(edit->text(), text);
                const Ink ink = InkLeftOfCaret(*edit);
                ASSERT_TRUE(ink.Any());
                EXPECT_EQ(ink.Rows(), WholeInk(edit->font(), text, 200).Rows()) << "every row of its glyphs shows";
                if (Connector(c) >= 0) {
                    EXPECT_NEAR(edit->y() + scroll.y() + ink.Middle(), Connector(c), 2.0) << "the text stays on the connector";
                }
                if (c.kind == NameKind::Input && c.index == 0)
                    LeavePicture(edit, QStringLiteral("flow-names"),
                                 QString::fromStdString(Trace(japanese, window)) + QStringLiteral(" edit ") + QString::number(text.size()));
            }
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(edit, &escape);
            ASSERT_FALSE(edit->isVisible());
        }
        ExitApp();
    }
}

} // namespace
