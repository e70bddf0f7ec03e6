/*
 * Tests CQtClipboard, which for its lifetime is what GetClipboard returns and which keeps byte
 * vectors on Qt's system clipboard under a custom MIME type for each of the program's formats.
 * Each test begins and ends with an empty clipboard. The tests cover bytes round-tripping only
 * under their own format and one content at a time. They also check that changes made by anyone
 * are seen at the next query, that formats map both ways to MIME types, and that unknown formats
 * and foreign content yield nothing.
 */
#include "CQtClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

class QtClipboardTest : public ::testing::Test
{
protected:
    // Emptied on both ends, so no content passes between tests.
    void SetUp() override { QGuiApplication::clipboard()->clear(); }
    void TearDown() override { QGuiApplication::clipboard()->clear(); }
};

TEST_F(QtClipboardTest, InstallsItselfForItsLifetime)
{
    IClipboard* before = GetClipboard();
    {
        CQtClipboard clipboard;
        EXPECT_EQ(GetClipboard(), &clipboard);
    }
    // The earlier clipboard comes back once it is destroyed, not a null.
    EXPECT_EQ(GetClipboard(), before);
}

TEST_F(QtClipboardTest, BytesComeBackUnderTheirFormatOnly)
{
    CQtClipboard clipboard;
    const std::vector<BYTE> block = {0x00, 0x01, 0xFF, 0x80, 0x00, 0x7F}; // zeros and high bytes survive
    clipboard.SetData(kElementDataFormat, block);

    std::vector<BYTE> back;
    EXPECT_TRUE(clipboard.HasFormat(kElementDataFormat));
    ASSERT_TRUE(clipboard.GetData(kElementDataFormat, &back));
    EXPECT_EQ(back, block);

    // back is filled first, so the failed read below can be seen to leave it as it was.
    back = {9};
    EXPECT_FALSE(clipboard.HasFormat(kUnitDataFormat));
    EXPECT_FALSE(clipboard.GetData(kUnitDataFormat, &back));
    EXPECT_EQ(back, std::vector<BYTE>{9});

    // A whole unit replaces the block: the clipboard holds one thing at a time.
    clipboard.SetData(kUnitDataFormat, {1, 2, 3});
    EXPECT_FALSE(clipboard.HasFormat(kElementDataFormat));
    ASSERT_TRUE(clipboard.GetData(kUnitDataFormat, &back));
    EXPECT_EQ(back, (std::vector<BYTE>{1, 2, 3}));
}

// The formats are remembered between questions, but whoever changes the clipboard (this
// program or another) is seen at the next question.
TEST_F(QtClipboardTest, SeesEveryChangeOfTheClipboard)
{
    CQtClipboard clipboard;
    clipboard.SetData(kElementDataFormat, {1});
    EXPECT_TRUE(clipboard.HasFormat(kElementDataFormat));
    QGuiApplication::clipboard()->setText(QStringLiteral("another program's text"));
    // Text set by another program replaces the program's data, and the next query sees that.
    EXPECT_FALSE(clipboard.HasFormat(kElementDataFormat));
    // Data built with MakeMimeData and set straight on Qt's clipboard is recognised like data
    // stored by SetData.
    QGuiApplication::clipboard()->setMimeData(CQtClipboard::MakeMimeData(kUnitDataFormat, {2}));
    EXPECT_TRUE(clipboard.HasFormat(kUnitDataFormat));
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(clipboard.HasFormat(kUnitDataFormat));
    clipboard.SetData(kElementDataFormat, {3});
    EXPECT_TRUE(clipboard.HasFormat(kElementDataFormat));
}

TEST_F(QtClipboardTest, FormatsTravelAsCustomMimeTypes)
{
    CQtClipboard clipboard;
    clipboard.SetData(kUnitDataFormat, {4, 5});
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat("application/x-sylvane2k-decive"));
    EXPECT_EQ(CQtClipboard::MimeTypeFor(kElementDataFormat), "application/x-sylvane2k-elements");
    EXPECT_EQ(CQtClipboard::FormatFor("application/x-sylvane2k-elements"), kElementDataFormat);
    // A MIME type that is not one of the program's maps to an empty format.
    EXPECT_TRUE(CQtClipboard::FormatFor("text/plain").empty());
}

TEST_F(QtClipboardTest, UnknownFormatsAndForeignContentsGiveNothing)
{
    CQtClipboard clipboard;
    QGuiApplication::clipboard()->setText("some text from another program");
    std::vector<BYTE> back;
    EXPECT_FALSE(clipboard.GetData(kElementDataFormat, &back));
    EXPECT_TRUE(back.empty());

    // An unknown format is not stored: the other program's text stays, and MakeMimeData gives null
    // for it.
    clipboard.SetData("Some Other Format", {1});
    EXPECT_FALSE(clipboard.HasFormat("Some Other Format"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "some text from another program");
    EXPECT_EQ(CQtClipboard::MakeMimeData("Some Other Format", {1}), nullptr);
}
