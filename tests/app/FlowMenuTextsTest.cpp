// The flow diagram's context menus read item by item as the program's menus do, in English and
// in Japanese: commands, texts, separators and popups in their order.
#include "CFlow0853.h"
#include "DesktopLanguage.h"
#include "JapaneseTexts.h"
#include "MenuItems.h"

#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One context menu's expected reading: the id handed to CFlow0853::MakeMenu, and its items as
// MenuItems lists them, once with English texts and once with Japanese.
struct MenuTexts
{
    int id;
    QStringList english;
    QStringList japanese;
};

// The edit block shared by most menus; each command reads as its id, a blank and its text, with a
// tab before the shortcut.
const QStringList kEditEnglish{"57643 &Undo\tCtrl+Z", "57644 &Redo\tCtrl+A", "-", "57635 Cu&t\tCtrl+X",
                               "57634 &Copy\tCtrl+C", "57637 &Paste\tCtrl+V", "57632 C&lear"};
// A popup reads as its own item with id 0, then its items indented by two blanks; the protect
// levels stay in English in both lists.
const QStringList kProtectEnglish{"0 &Write Protect to Box", "  32962 O&ff", "  32963 &Low", "  32964 &Mid", "  32965 &High"};
const QStringList kStereoEnglish{"32926 &Enable Stereo Link", "32927 &Disable Stereo Link"};

const QStringList kEditJapanese{QString::fromUtf8("57643 元に戻す(&U)\tCtrl+Z"), QString::fromUtf8("57644 やり直し(&R)\tCtrl+A"), "-",
                                QString::fromUtf8("57635 切り取り(&T)\tCtrl+X"), QString::fromUtf8("57634 コピー(&C)\tCtrl+C"),
                                QString::fromUtf8("57637 貼り付け(&P)\tCtrl+V"), QString::fromUtf8("57632 初期値(&L)")};
const QStringList kProtectJapanese{QString::fromUtf8("0 ボックスの書き込み保護(&W)"), "  32962 O&ff", "  32963 &Low", "  32964 &Mid",
                                   "  32965 &High"};
const QStringList kStereoJapanese{QString::fromUtf8("32926 ステレオリンク設定(&E)"), QString::fromUtf8("32927 ステレオリンク解除(&D)")};
const QString kCombinationJapanese = QString::fromUtf8("32921 コンビネーションの変更(&M)...");

// Six menus built from the shared blocks; each list is compared whole, so order, separators and
// item counts must match exactly. Menu 153's Japanese slope item is the text the translation gives
// for the "block" disambiguation, while menu 136's is the plain one.
const MenuTexts kMenus[] = {
    {136,
     {"32957 C&opy this Unit to the Clipboard", "-", "32826 &Delete this Unit", "-", "32827 Change Unit Configu&ration...",
      "0 Change &X-over", "  32921 &Combination...", "  32922 &Slope...", "-", "32829 &Set Names...",
      "32838 External &Control...", "-", "32828 Save as a Unit &Template..."},
     {QString::fromUtf8("32827 ユニットの入出力変更(&R)..."), QString::fromUtf8("0 クロスオーバの変更(&X)"),
      QString::fromUtf8("  32921 コンビネーション(&C)..."), QString::fromUtf8("  32922 スロープ(&S)..."), "-",
      QString::fromUtf8("32829 名称設定(&M)..."), QString::fromUtf8("32838 外部制御設定(&C)..."), "-",
      QString::fromUtf8("32828 テンプレートとして保存(&T)...")}},
    {152, kEditEnglish + QStringList{"-"} + kStereoEnglish + QStringList{"-"} + kProtectEnglish,
     kEditJapanese + QStringList{"-"} + kStereoJapanese + QStringList{"-"} + kProtectJapanese},
    {153,
     kEditEnglish + QStringList{"-", "32921 Co&mbination...", "32922 &Slope...", "-", "32936 Save as a &X-over Template", "-"}
         + kProtectEnglish,
     kEditJapanese
         + QStringList{"-", kCombinationJapanese, QString::fromUtf8("32922 スロープの変更(&S)..."), "-",
                       QString::fromUtf8("32936 クロスオーバ-テンプレートとして保存(&X)..."), "-"}
         + kProtectJapanese},
    {157, kEditEnglish + QStringList{"-", "32921 Co&mbination...", "-"} + kStereoEnglish + QStringList{"-"} + kProtectEnglish,
     kEditJapanese + QStringList{"-", kCombinationJapanese, "-"} + kStereoJapanese + QStringList{"-"} + kProtectJapanese},
    {186, kEditEnglish + QStringList{"-", "32921 Co&mbination...", "-"} + kProtectEnglish,
     kEditJapanese + QStringList{"-", kCombinationJapanese, "-"} + kProtectJapanese},
    {164, kEditEnglish + QStringList{"-"} + kProtectEnglish, kEditJapanese + QStringList{"-"} + kProtectJapanese},
};

// The English pass runs first, before any language object exists; the Japanese pass then repeats
// the same calls.
TEST(FlowMenuTexts, EveryMenuOfTheDiagramInBothLanguages)
{
    for (const MenuTexts& expected : kMenus) {
        // Tags any failure in this pass with the menu id.
        SCOPED_TRACE(expected.id);
        // The menu is owned here and deleted at the end of each pass; both passes call MakeMenu
        // with the same arguments, so only the language in effect differs.
        std::unique_ptr<QMenu> english(CFlow0853::MakeMenu(expected.id, nullptr, false));
        EXPECT_EQ(MenuItems(english.get()), expected.english);
    }
    // Both objects stay alive through the second loop, which expects the Japanese lists from the
    // same calls.
    const DesktopLanguage language(true);
    const JapaneseTexts japanese;
    for (const MenuTexts& expected : kMenus) {
        SCOPED_TRACE(expected.id);
        std::unique_ptr<QMenu> menu(CFlow0853::MakeMenu(expected.id, nullptr, false));
        EXPECT_EQ(MenuItems(menu.get()), expected.japanese);
    }
}

} // namespace
