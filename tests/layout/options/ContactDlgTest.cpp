#include "CContactInDlg.h"
#include "CContactOutDlg.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// A Volume Up pin's partner is the next pin and a Volume Down's the previous one, on the same
// page or the neighbouring one; the menu only makes new pairs inside a page.
TEST(ContactDlg, PairsReachAcrossPages)
{
    CContactInDlg dialog;
    dialog.pageCount = 3;
    dialog.words.fill(0);
    // What a unit may report: Volume Down on pin 1, Volume Up on the last pin of a page.
    dialog.words[0] = Word(3, 0);
    dialog.words[7] = Word(2, 0);
    dialog.words[8] = Word(3, 5);
    dialog.show();

    // The last row of a page never becomes Volume Up.
    dialog.ChooseFunction(6, kMemory);
    auto menu = Menu(dialog.BuildFunctionMenu(6));
    EXPECT_FALSE(menu->actions()[kVolume]->isEnabled()); // its next pin is Volume Up already
    menu = Menu(dialog.BuildFunctionMenu(7));
    EXPECT_FALSE(menu->actions()[kVolume]->isEnabled());

    // Pin 8's side and channel pass on to pin 9 on the next page.
    dialog.ChooseSide(7, 1);
    dialog.ChooseChannel(7, 4);
    EXPECT_EQ(dialog.words[7], Word(2, 0x14));
    EXPECT_EQ(dialog.words[8], Word(3, 0x14));
    // Pin 1 has no pin before it.
    dialog.ChooseSide(0, 1);
    dialog.ChooseChannel(0, 2);
    EXPECT_EQ(dialog.words[0], Word(3, 0x12));

    // The second page: rows map to pins 9-16; Volume Down on its first row passes its target
    // back to pin 8, and leaving Volume Up on its last row frees pin 17.
    dialog.SetPage(1);
    EXPECT_EQ(dialog.PinLabel(0)->text(), QStringLiteral("Pin 9"));
    dialog.ChooseChannel(0, 6);
    EXPECT_EQ(dialog.words[7], Word(2, 0x16));
    dialog.words[15] = Word(2, 0);
    dialog.words[16] = Word(3, 7);
    dialog.ShowRow(7);
    dialog.ChooseFunction(7, kNone);
    EXPECT_EQ(dialog.words[15], Word(0, 0));
    EXPECT_EQ(dialog.words[16], Word(0, 0));
}

// The buttons open their menus under themselves, with the items as the menus read.
TEST(ContactDlg, MenusReadWithTheirMnemonics)
{
    CContactInDlg input;
    input.pageCount = 3;
    input.words.fill(0);
    input.words[0] = Word(1, 9);  // Memory 10
    input.words[1] = Word(6, 0x52); // line input 3 of slot 6
    input.show();
    auto texts = [](QPushButton* button) {
        button->click();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QStringList items;
        if (!menu)
            return items;
        for (QAction* action : menu->actions())
            items << (action->isChecked() ? QStringLiteral("*") : QString()) + action->text();
        menu->close();
        return items;
    };
    EXPECT_EQ(texts(input.FunctionButton(0)),
              QStringList({QStringLiteral("&None"), QStringLiteral("*&Memory"), QStringLiteral("&Volume Up   /  Volume Down"),
                           QStringLiteral("&Channel On/Off"), QStringLiteral("&Line input")}));
    const QStringList memories = texts(input.ParameterButton(0));
    ASSERT_EQ(memories.size(), 16);
    EXPECT_EQ(memories[0], QStringLiteral("Memory &1"));
    EXPECT_EQ(memories[9], QStringLiteral("*Memory 10(&A)"));
    EXPECT_EQ(memories[15], QStringLiteral("Memory 16(&G)"));
    EXPECT_EQ(texts(input.ParameterButton(1)),
              QStringList({QStringLiteral("In &1"), QStringLiteral("In &2"), QStringLiteral("*In &3"), QStringLiteral("In &4")}));
    const QStringList slotItems = texts(input.PositionButton(1));
    ASSERT_EQ(slotItems.size(), 6);
    EXPECT_EQ(slotItems[0], QStringLiteral("SLOT &1"));
    EXPECT_EQ(slotItems[5], QStringLiteral("*SLOT &6"));
    input.ChooseFunction(2, kChannel);
    EXPECT_EQ(texts(input.ControlButton(2)), QStringList({QStringLiteral("*&Make"), QStringLiteral("&Pulse")}));
    EXPECT_EQ(texts(input.PositionButton(2)), QStringList({QStringLiteral("*&Input"), QStringLiteral("&Output")}));

    CContactOutDlg output;
    output.pageCount = 2;
    output.words.fill(0);
    output.words[0] = Word(4, 23); // contact input 24
    output.show();
    EXPECT_EQ(texts(output.FunctionButton(0)),
              QStringList({QStringLiteral("&Break"), QStringLiteral("M&ake"), QStringLiteral("&Memory"),
                           QStringLiteral("&Channel On/Off"), QStringLiteral("*C&ontact Input"), QStringLiteral("&Line input")}));
    const QStringList contacts = texts(output.ParameterButton(0));
    ASSERT_EQ(contacts.size(), 24);
    EXPECT_EQ(contacts[8], QStringLiteral("Contact Input &9"));
    EXPECT_EQ(contacts[23], QStringLiteral("*Contact Input 24(&O)"));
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

// Every control of a row keeps its place, shown or hidden: choosing functions moves no button
// under the pointer and does not resize the dialog, and channel box k stands in one column in
// every row, also where an output side hides Ch9-Ch12.
TEST(ContactDlg, RowControlsKeepTheirPlacesWhateverThePinsDo)
{
    CContactInDlg input;
    CContactOutDlg output;
    struct Case
    {
        CContactDlg* dialog;
        std::function<void()> choose;
    } cases[] = {
        {&input,
         [&] {
             input.ChooseFunction(0, kMemory);
             input.ChooseFunction(1, kChannel);
             input.ChooseFunction(2, kLine);
             input.ChooseFunction(3, kVolume); // pins 4 and 5
             input.ChooseSide(3, 1);
             input.ChooseChannel(3, 2);
         }},
        {&output,
         [&] {
             output.ChooseFunction(0, 2); // memory
             output.ChooseFunction(1, 3); // channel on/off
             output.ChooseFunction(2, 5); // line input
             output.ChooseFunction(3, 3);
             output.ChooseSide(3, 1);
         }},
    };
    for (const Case& c : cases) {
        CContactDlg& dialog = *c.dialog;
        dialog.words.fill(0);
        dialog.show();
        QApplication::processEvents();
        auto places = [&] {
            std::vector<std::string> rects;
            for (int r = 0; r < 8; ++r)
                for (QWidget* control : {static_cast<QWidget*>(dialog.PinLabel(r)), static_cast<QWidget*>(dialog.FunctionButton(r)),
                                         static_cast<QWidget*>(dialog.ParameterButton(r)), static_cast<QWidget*>(dialog.PositionButton(r)),
                                         static_cast<QWidget*>(dialog.ChannelBox(r, 0)->parentWidget())})
                {
                    const QPoint at = control->mapTo(&dialog, QPoint());
                    rects.push_back(QStringLiteral("row %1: %2,%3 %4x%5").arg(r + 1).arg(at.x()).arg(at.y()).arg(control->width()).arg(control->height()).toStdString());
                }
            return rects;
        };
        const std::vector<std::string> before = places();
        const QSize size = dialog.size();
        c.choose();
        QApplication::processEvents();
        EXPECT_EQ(places(), before) << dialog.windowTitle().toStdString();
        EXPECT_EQ(dialog.size(), size) << dialog.windowTitle().toStdString();
        ASSERT_TRUE(dialog.ChannelBox(1, 0)->isVisible());
        ASSERT_FALSE(dialog.ChannelBox(3, 8)->isVisible()) << "the output side has eight channels";
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(dialog.ChannelBox(3, k)->mapTo(&dialog, QPoint()).x(), dialog.ChannelBox(1, k)->mapTo(&dialog, QPoint()).x())
                << dialog.windowTitle().toStdString() << " Ch" << k + 1;
    }
}

} // namespace
