// The Japanese program names each command with one word wherever it offers it: the main menu,
// the diagram's and the unit list's context menus, the memory bar's buttons, the toolbar's tips
// and the title of the window the command opens; where the unit's own Japanese menus give a
// command its text, that is the text. The editor pages' menus each read in one language.
#include "EditorFrameFixture.h"

#include "CEQTabView.h"
#include "CFlow0853.h"
#include "CGainView.h"
#include "CMemorySelectView.h"
#include "CMemoryTabViewBar.h"
#include "CResponseTabView.h"
#include "CTotalRespTabView.h"
#include "CUnitView.h"
#include "CXoverTabView.h"
#include "CommandIds.h"
#include "DesktopLanguage.h"
#include "ElementType.h"
#include "OneLanguage.h"
#include "QtTestEnvironment.h"
#include "security/ModalDriver.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QMap>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

QString U(const char* text) { return QString::fromUtf8(text); }

// A command's text as a menu shows it, its shortcut (after a tab) left aside.
QString Shown(const QString& text) { return text.section(QLatin1Char('\t'), 0, 0); }

// Every command of a menu and its popups: (command, text); a popup counts under the command of
// its first item, negated, so that its title is a word of its own.
void Collect(const QMenu* menu, const QString& where, QMultiMap<int, QString>* texts, QMap<int, QStringList>* places)
{
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        int id = action->data().toInt();
        if (action->menu()) {
            Collect(action->menu(), where, texts, places);
            const QList<QAction*> items = action->menu()->actions();
            id = items.isEmpty() ? 0 : -items.front()->data().toInt();
        }
        if (id == 0)
            continue;
        texts->insert(id, Shown(action->text()));
        (*places)[id] << where;
    }
}

struct Word
{
    int id; // a command, or the negated first command of a popup
    QStringList texts;
};

// The commands the unit's Japanese menus name, in their words (a command of the crossover that
// the unit's menu holds in its "クロスオーバの変更" popup and the blocks' menus hold on their own
// reads with the popup's word added), and the words the program gives the memory commands.
const std::vector<Word>& Words()
{
    static const std::vector<Word> words{
        {ID_EDIT_UNDO, {U("元に戻す(&U)")}},
        {ID_EDIT_REDO, {U("やり直し(&R)")}},
        {ID_EDIT_CUT, {U("切り取り(&T)")}},
        {ID_EDIT_COPY, {U("コピー(&C)")}},
        {ID_EDIT_PASTE, {U("貼り付け(&P)")}},
        {ID_EDIT_CLEAR, {U("初期値(&L)")}},
        {ID_UNIT_CREATE, {U("ユニットの新規作成(&N)...")}},
        {ID_UNIT_CHANGE_CONFIGURATION, {U("ユニットの入出力変更(&R)...")}},
        {-ID_XOVER_COMBINATION, {U("クロスオーバの変更(&X)")}},
        {ID_XOVER_COMBINATION, {U("コンビネーション(&C)..."), U("コンビネーションの変更(&M)...")}},
        {ID_XOVER_SLOPE, {U("スロープ(&S)..."), U("スロープの変更(&S)...")}},
        {ID_UNIT_NAMES, {U("名称設定(&M)...")}},
        {ID_UNIT_EXTERNAL_CONTROL, {U("外部制御設定(&C)...")}},
        {ID_UNIT_SAVE_TEMPLATE, {U("テンプレートとして保存(&T)...")}},
        {ID_XOVER_SAVE_TEMPLATE, {U("クロスオーバ-テンプレートとして保存(&X)...")}},
        {ID_STEREO_LINK_ENABLE, {U("ステレオリンク設定(&E)")}},
        {ID_STEREO_LINK_DISABLE, {U("ステレオリンク解除(&D)")}},
        {-ID_PROTECT_OFF, {U("ボックスの書き込み保護(&W)")}},
        {ID_PROTECT_OFF + 2, {QStringLiteral("&Mid")}},
        {ID_UNIT_COPY, {U("ユニットのコピー(&O)")}},
        {ID_UNIT_DELETE, {U("ユニットの削除(&D)")}},
        {ID_UNIT_PASTE, {U("ユニットの貼り付け(&P)")}},
        {ID_UNIT_ANALOG_DIGITAL, {U("アナログ<-->デジタル変更(&A) ")}},
        {ID_COMM_TCPIP_SETTINGS, {U("TC&P/IPによる通信...")}},
        {-ID_MEMORY_CHANGE1, {U("切替(&C)")}},
        {-ID_MEMORY_STORE1, {U("ストア(&S)")}},
        {ID_MEMORY_POWERON_LAST, {U("ラストメモリー(&L)")}},
    };
    return words;
}

// The title of the window each command opens.
struct Title
{
    int id;
    QString title;
};

const std::vector<Title>& Titles()
{
    static const std::vector<Title> titles{
        {ID_FILE_PRINT_SETUP, U("プリンタの設定")},
        {ID_PAGE_SETTINGS, U("ページ設定")},
        {ID_UNIT_CHANGE_CONFIGURATION, U("ユニットの入出力")},
        {ID_XOVER_COMBINATION, U("クロスオーバ・コンビネーション")},
        {ID_UNIT_NAMES, U("名称設定")},
        {ID_MEMORY_NAMES, U("メモリー名称設定")},
        {ID_MEMORY_CROSSFADE, U("クロスフェード時間設定")},
        {ID_COMM_SETTINGS, U("通信設定")},
        {ID_COMM_TCPIP_SETTINGS, U("TCP/IPによる通信")},
        {ID_SECURITY_SETTINGS, U("セキュリティ設定")},
        {ID_APP_ABOUT, U("バージョン情報")},
    };
    return titles;
}

class JapaneseWordsTest : public EditorFrameTest
{
protected:
    void SetUp() override
    {
        EditorFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        ExitApp();
        m_desktop = std::make_unique<DesktopLanguage>(true);
        StartApp();
        m_unit = nullptr;
        ASSERT_NE(m_frame, nullptr);
        ShowActive(QSize(1920, 1080));
    }

    // The items of the menu the action opens, as the user sees it, closed again.
    static QStringList MenuOn(const std::function<void()>& open, QMultiMap<int, QString>* texts = nullptr,
                              QMap<int, QStringList>* places = nullptr, const QString& where = {})
    {
        auto items = std::make_shared<QStringList>();
        auto done = std::make_shared<bool>(false);
        WhenActive<QMenu>(&QApplication::activePopupWidget, [=](QMenu* menu) {
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    *items << Shown(action->text());
            if (texts)
                Collect(menu, where, texts, places);
            menu->close();
            *done = true;
        });
        open();
        for (int i = 0; i < 1000 && !*done; ++i)
            QApplication::processEvents();
        return *items;
    }

    // The title of the window the command opens, closed again.
    QString TitleOf(int id)
    {
        if (id == ID_FILE_PRINT_SETUP) {
            // The toolkit's page set-up dialog opens only over a printer of the system's; its
            // title is the one it takes as it is made.
            QPrinter printer;
            return QPageSetupDialog(&printer, m_frame).windowTitle();
        }
        QString title;
        const auto take = [&title] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                title = dialog->windowTitle();
                dialog->reject();
            }
        };
        QTimer timer;
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, take);
        qApp->setProperty(kAnswersSheetsItself, true);
        timer.start();
        Command(id);
        for (int i = 0; i < 100 && title.isEmpty(); ++i)
            QApplication::processEvents();
        timer.stop();
        qApp->setProperty(kAnswersSheetsItself, false);
        return title;
    }

    std::unique_ptr<DesktopLanguage> m_desktop;
};

} // namespace

TEST_F(JapaneseWordsTest, EveryMenuAndTitleNamesACommandInOneWord)
{
    QMultiMap<int, QString> texts;
    QMap<int, QStringList> places;

    // Before there is a unit: the diagram's menu and the unit list's empty slot.
    CFlowView* flow = Flow();
    ASSERT_NE(flow, nullptr);
    const QPoint middle = flow->viewport()->rect().center();
    MenuOn([&] {
        QContextMenuEvent click(QContextMenuEvent::Mouse, middle, flow->viewport()->mapToGlobal(middle));
        QApplication::sendEvent(flow->viewport(), &click);
    }, &texts, &places, QStringLiteral("diagram without a unit"));
    auto* list = m_frame->UnitBar()->findChild<CUnitView*>();
    ASSERT_NE(list, nullptr);
    const QPoint cell = list->GetCell(0).center();
    MenuOn([&] {
        QContextMenuEvent click(QContextMenuEvent::Mouse, cell, list->viewport()->mapToGlobal(cell));
        QApplication::sendEvent(list->viewport(), &click);
    }, &texts, &places, QStringLiteral("empty slot"));
    EXPECT_TRUE(places.contains(ID_UNIT_CREATE) && places.contains(ID_COMM_TCPIP_SETTINGS));

    // With a unit: the main menu and every menu of the diagram's blocks and unit.
    m_doc->CreateUnit(1, TRUE);
    m_unit = dynamic_cast<CDev0853*>(m_doc->GetUnit());
    ASSERT_NE(m_unit, nullptr);
    m_frame->OnIdleUpdateCmdUI();
    for (int i = 0; i < m_frame->Menu().TopLevelMenuCount(); ++i)
        Collect(m_frame->Menu().TopLevelMenu(i), QStringLiteral("main menu"), &texts, &places);
    for (const int menuId : {136, 152, 153, 157, 186, 164}) {
        std::unique_ptr<QMenu> menu(CFlow0853::MakeMenu(menuId, nullptr, false));
        Collect(menu.get(), QStringLiteral("menu %1").arg(menuId), &texts, &places);
    }
    // The memory bar's buttons carry out Memory > Change and Memory > Store on the chosen memory.
    const auto* memory = m_frame->MemoryTabBar()->findChild<CMemorySelectView*>();
    ASSERT_NE(memory, nullptr);
    texts.insert(-ID_MEMORY_CHANGE1, memory->ChangeButton()->text());
    texts.insert(-ID_MEMORY_STORE1, memory->StoreButton()->text());

    // The toolbar's buttons name their commands as the menu does, without its access keys.
    for (const QToolBar* bar : m_frame->findChildren<QToolBar*>()) {
        for (const QAction* action : bar->actions()) {
            if (action->isSeparator())
                continue;
            const QString tip = action->toolTip();
            static const QRegularExpression letter(QStringLiteral("&|\\([A-Z]\\)"));
            EXPECT_FALSE(tip.isEmpty() || tip.contains(letter)) << tip.toStdString();
            EXPECT_TRUE(QString(action->text()).remove(QLatin1Char('&')).startsWith(tip)) << tip.toStdString();
        }
    }

    for (const Word& word : Words()) {
        SCOPED_TRACE(word.id);
        EXPECT_TRUE(texts.contains(word.id)) << "nothing offers the command";
        for (const QString& text : texts.values(word.id))
            EXPECT_TRUE(word.texts.contains(text)) << text.toStdString() << " in " << places.value(word.id).join(QStringLiteral(", ")).toStdString();
    }
    // Every other command offered in more than one place reads alike in each.
    for (const int id : texts.uniqueKeys()) {
        if (std::any_of(Words().begin(), Words().end(), [id](const Word& word) { return word.id == id; }))
            continue;
        const QStringList read = texts.values(id);
        EXPECT_EQ(QSet<QString>(read.begin(), read.end()).size(), 1)
            << id << ": " << read.join(QStringLiteral(" | ")).toStdString() << " in "
            << places.value(id).join(QStringLiteral(", ")).toStdString();
    }

    // The window each command opens is titled in the command's word.
    for (const Title& title : Titles()) {
        SCOPED_TRACE(title.id);
        EXPECT_EQ(TitleOf(title.id).toStdString(), title.title.toStdString());
    }

    // Each editor page's menus read in one language.
    const int ways[8] = {2, 0, -1, -1, -1, -1, -1, -1};
    const int slopes[8] = {1, 1, 0, 0, 0, 0, 0, 0};
    const int none[8] = {};
    m_unit->ApplyXoverCombination(ways, slopes, slopes, none, none, nullptr);
    emit m_doc->viewsUpdated(UM_UNITRECONFIGURED, m_unit);
    if (m_frame->GetResponseBar()->isHidden())
        Command(ID_VIEW_RESPONSE);
    struct PageMenu
    {
        const char* name;
        std::function<void()> open;
    };
    const std::vector<PageMenu> pageMenus{
        {"fader grouping", [this] { Open<CGainTabView>(0, ET_INPUT_FADER)->GetColumn(0).group->click(); }},
        {"equaliser options", [this] { Open<CEQTabView>(0, ET_INPUT_EQ)->GetOptionsButton()->click(); }},
        {"output equaliser type", [this] { Open<CEQTabView>(4, ET_OUTPUT_FILTER)->GetTypeButton()->click(); }},
        {"crossover type", [this] { Open<CXoverTabView>(0, ET_XOVER_FIRST)->GetTypeButton()->click(); }},
        {"crossover response", [this] {
             m_unit->OpenElementEditor(0, ET_XOVER_FIRST, 0);
             FindPage<CResponseTabView>()->OpenTypeMenu();
         }},
        {"crossover response import", [this] {
             m_unit->OpenElementEditor(0, ET_XOVER_FIRST, 0);
             FindPage<CResponseTabView>()->OpenImportMenu();
         }},
        {"output response source", [this] {
             m_unit->OpenElementEditor(0, ET_MATRIX, 0);
             FindPage<CTotalRespTabView>()->OpenSourceMenu(0);
         }},
    };
    for (const PageMenu& page : pageMenus) {
        SCOPED_TRACE(page.name);
        const QStringList items = MenuOn(page.open);
        EXPECT_FALSE(items.isEmpty()) << "no menu";
        QStringList english, japanese;
        for (const QString& item : items) {
            const OneLanguage::Reads reads = OneLanguage::ReadsIn(QString(item).remove(QLatin1Char('&')));
            if (reads == OneLanguage::Reads::English)
                english << item;
            else if (reads == OneLanguage::Reads::Japanese)
                japanese << item;
        }
        EXPECT_TRUE(english.isEmpty() || japanese.isEmpty())
            << "English: " << english.join(QStringLiteral(" | ")).toStdString()
            << "; Japanese: " << japanese.join(QStringLiteral(" | ")).toStdString();
    }
}
