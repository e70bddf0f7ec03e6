#include "CContactInDlg.h"
#include "CContactOutDlg.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr DWORD Word(int function, int parameter, DWORD low = 0)
{
    return static_cast<DWORD>(function) << 24 | static_cast<DWORD>(parameter) << 16 | low;
}

enum InputItem { kNone, kMemory, kVolume, kChannel, kLine };

std::unique_ptr<QMenu> Menu(QMenu* menu)
{
    return std::unique_ptr<QMenu>(menu);
}

TEST(ContactDlg, VolumeUpTakesTheNextPinAsVolumeDownAndGivesItBack)
{
    CContactInDlg dialog;
    dialog.words.fill(Word(1, 4, 0x1234));
    dialog.show();
    dialog.ChooseFunction(2, kVolume);
    EXPECT_EQ(dialog.words[2], Word(2, 0, 0x1234));
    EXPECT_EQ(dialog.words[3], Word(3, 0, 0x1234));
    EXPECT_EQ(dialog.FunctionButton(3)->text(), QStringLiteral("Volume Down"));
    // Volume Down offers no function at all.
    auto menu = Menu(dialog.BuildFunctionMenu(3));
    for (QAction* item : menu->actions())
        EXPECT_FALSE(item->isEnabled());
    dialog.ChooseFunction(3, kNone);
    EXPECT_EQ(dialog.words[3], Word(3, 0, 0x1234));

    dialog.ChooseFunction(2, kNone);
    EXPECT_EQ(dialog.words[2], Word(0, 0, 0x1234));
    EXPECT_EQ(dialog.words[3], Word(0, 0, 0x1234));
}

TEST(ContactDlg, PairingStaysInsideThePageAndTheWords)
{
    CContactInDlg dialog;
    dialog.pageCount = 3;
    dialog.words.fill(0);
    // What a unit may report: Volume Down on pin 1, Volume Up on the last pin of a page.
    dialog.words[0] = Word(3, 0);
    dialog.words[7] = Word(2, 0);
    dialog.words[8] = Word(1, 5);
    dialog.show();

    // The last row of a page never becomes Volume Up.
    dialog.ChooseFunction(6, kMemory);
    auto menu = Menu(dialog.BuildFunctionMenu(6));
    EXPECT_FALSE(menu->actions()[kVolume]->isEnabled()); // its next pin is Volume Up already
    menu = Menu(dialog.BuildFunctionMenu(7));
    EXPECT_FALSE(menu->actions()[kVolume]->isEnabled());
    dialog.words[7] = Word(1, 0);
    dialog.ChooseFunction(7, kVolume);
    EXPECT_EQ(dialog.words[7], Word(1, 0));
    EXPECT_EQ(dialog.words[8], Word(1, 5));

    // Sides and channels of a pair with no partner on the page touch nothing else.
    dialog.words[7] = Word(2, 0);
    dialog.ShowRow(7);
    dialog.ChooseSide(7, 1);
    dialog.ChooseChannel(7, 4);
    EXPECT_EQ(dialog.words[7], Word(2, 0x14));
    EXPECT_EQ(dialog.words[8], Word(1, 5));
    dialog.ChooseSide(0, 1);
    dialog.ChooseChannel(0, 2);
    EXPECT_EQ(dialog.words[0], Word(3, 0x12));

    // The second page: rows map to pins 9-16; leaving Volume Up on its last row frees nothing
    // beyond the page.
    dialog.SetPage(1);
    dialog.words[15] = Word(2, 0);
    dialog.words[16] = Word(1, 7);
    dialog.ShowRow(7);
    EXPECT_EQ(dialog.PinLabel(0)->text(), QStringLiteral("Pin 9"));
    dialog.ChooseFunction(7, kNone);
    EXPECT_EQ(dialog.words[15], Word(0, 0));
    EXPECT_EQ(dialog.words[16], Word(1, 7));
}

TEST(ContactDlg, SidesChannelsAndPartnersOfAVolumePair)
{
    CContactInDlg dialog;
    dialog.words.fill(0);
    dialog.show();
    dialog.ChooseFunction(0, kVolume);
    dialog.ChooseChannel(0, 10);
    EXPECT_EQ(dialog.words[1], Word(3, 0x0A));
    EXPECT_TRUE(dialog.ChannelBox(0, 10)->isChecked());
    dialog.ChooseSide(0, 1); // the output side: channel cleared, Ch9-Ch12 hidden, partner follows
    EXPECT_EQ(dialog.words[0], Word(2, 0x10));
    EXPECT_EQ(dialog.words[1], Word(3, 0x10));
    EXPECT_FALSE(dialog.ChannelBox(0, 8)->isVisible());
    EXPECT_FALSE(dialog.ChannelBox(1, 11)->isVisible());
    EXPECT_TRUE(dialog.ChannelBox(0, 7)->isVisible());
    dialog.ChooseChannel(1, 3); // Volume Down passes its target up
    EXPECT_EQ(dialog.words[0], Word(2, 0x13));
}

TEST(ContactDlg, ChannelOnOffFromPulseBecomesMakeWithNoChannel)
{
    CContactInDlg dialog;
    dialog.words.fill(0);
    dialog.words[4] = Word(5, 0x16);
    dialog.show();
    EXPECT_EQ(dialog.ControlButton(4)->text(), QStringLiteral("Pulse"));
    dialog.ChooseFunction(4, kChannel);
    EXPECT_EQ(dialog.words[4], Word(4, 0));
    EXPECT_EQ(dialog.ControlButton(4)->text(), QStringLiteral("Make"));
}

TEST(ContactDlg, OutputDialogParametersAndOnePageOfContacts)
{
    CContactOutDlg dialog;
    dialog.words.fill(0);
    dialog.words[0] = Word(2, 5);
    dialog.show();
    EXPECT_FALSE(dialog.Tabs()->isVisible());
    EXPECT_EQ(dialog.FunctionButton(0)->text(), QStringLiteral("Memory"));
    EXPECT_EQ(dialog.ParameterButton(0)->text(), QStringLiteral("6"));
    EXPECT_FALSE(dialog.ControlButton(0)->isVisible());
    dialog.ChooseFunction(0, 4);
    auto menu = Menu(dialog.BuildParameterMenu(0));
    EXPECT_EQ(menu->actions().size(), 8);
    menu->actions()[7]->trigger();
    EXPECT_EQ(dialog.words[0], Word(4, 7));
    dialog.ChooseMemory(0, 3); // not a memory pin: nothing
    EXPECT_EQ(dialog.words[0], Word(4, 7));
    dialog.ChooseFunction(0, 5);
    dialog.ChooseLine(0, 3);
    dialog.ChooseSlot(0, 2);
    EXPECT_EQ(dialog.words[0], Word(5, 0x23));
    EXPECT_EQ(dialog.ParameterButton(0)->text(), QStringLiteral("In 4"));
    EXPECT_EQ(dialog.PositionButton(0)->text(), QStringLiteral("Slot 3"));
}

} // namespace
