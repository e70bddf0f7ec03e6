// A dialog that goes to the task bar with the main window (or under "show desktop") and comes
// back keeps what the user typed in it and the page he was on: each is opened as the user opens
// it, from the menus or from its editor page, typed into, minimised and restored, and ended with
// OK, which takes what was typed.
#include "EditorFrameFixture.h"
#include "CContactDlg.h"
#include "CCrossfadeDlg.h"
#include "CDelayMan.h"
#include "CDelayOptionsDlg.h"
#include "CDelayTimeDlg.h"
#include "CDelayView.h"
#include "CMemoryNamesDlg.h"
#include "CNamesDlg.h"
#include "CommandIds.h"
#include "DelayUnits.h"
#include "ElementType.h"
#include "security/ModalDriver.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

struct RestoreCase
{
    const char* name;
    const char* dialogClass;
    std::function<void()> open;            // as the user opens the dialog
    std::function<void(QDialog*)> type;    // what the user does in it
    std::function<void(QDialog*)> kept;    // what must still stand after the restore
    std::function<void()> taken;           // what OK made of it
};

class DialogsOverARestore : public EditorFrameTest
{
protected:
    void SetUp() override
    {
        EditorFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        ShowActive(QSize(1366, 768));
        m_temperature = DelayUnits::GetTemperature();
        m_scale = DelayUnits::GetTemperatureScale();
    }

    void TearDown() override
    {
        DelayUnits::SaveTemperature(m_temperature, m_scale);
        EditorFrameTest::TearDown();
    }

    // The main window and the dialog over it to the task bar and back, as the desktop does.
    void MinimiseAndRestore(QDialog* dialog)
    {
        m_frame->setWindowState(Qt::WindowMinimized);
        dialog->setWindowState(Qt::WindowMinimized);
        Settle();
        m_frame->setWindowState(Qt::WindowNoState);
        dialog->setWindowState(Qt::WindowNoState);
        Settle();
    }

    void Run(const RestoreCase& c)
    {
        SCOPED_TRACE(c.name);
        auto done = std::make_shared<bool>(false);
        WhenModal<QDialog>([this, c, done](QDialog* dialog) {
            *done = true;
            if (!dialog->inherits(c.dialogClass)) {
                ADD_FAILURE() << "another window opened: " << dialog->metaObject()->className();
                dialog->reject();
                return;
            }
            c.type(dialog);
            MinimiseAndRestore(dialog);
            c.kept(dialog);
            dialog->accept();
        });
        c.open();
        for (int i = 0; i < 1000 && !*done; ++i)
            Settle();
        ASSERT_TRUE(*done) << "the dialog did not open";
        c.taken();
    }

    CDelayTabView* DelayPage() { return Open<CDelayTabView>(0, ET_DELAY); }

    std::vector<RestoreCase> Cases()
    {
        return {
            {"Unit > Names", "CNamesDlg", [this] { Command(ID_UNIT_NAMES); },
             [](QDialog* d) { static_cast<CNamesDlg*>(d)->UnitEdit()->setText(QStringLiteral("Hall A")); },
             [](QDialog* d) { EXPECT_EQ(static_cast<CNamesDlg*>(d)->UnitEdit()->text().toStdString(), "Hall A"); },
             [this] { EXPECT_EQ(m_unit->GetUnitName(), "Hall A"); }},
            {"Memory > Names", "CMemoryNamesDlg", [this] { Command(ID_MEMORY_NAMES); },
             [](QDialog* d) { static_cast<CMemoryNamesDlg*>(d)->Edit(1)->setText(QStringLiteral("Speech")); },
             [](QDialog* d) { EXPECT_EQ(static_cast<CMemoryNamesDlg*>(d)->Edit(1)->text().toStdString(), "Speech"); },
             [this] { EXPECT_EQ(m_doc->GetMemoryName(1).toStdString(), "Speech"); }},
            {"Memory > Crossfade", "CCrossfadeDlg", [this] { Command(ID_MEMORY_CROSSFADE); },
             [](QDialog* d) { static_cast<CCrossfadeDlg*>(d)->Edit(3)->setText(QStringLiteral("3.7")); },
             [](QDialog* d) { EXPECT_EQ(static_cast<CCrossfadeDlg*>(d)->Edit(3)->text().toStdString(), "3.7"); },
             [this] { EXPECT_EQ(m_doc->GetCrossfadeTime(3), 35); }},
            {"Unit > Contact Input, second page", "CContactDlg", [this] { Command(ID_UNIT_CONTACT_INPUT); },
             [](QDialog* d) {
                 auto* contacts = static_cast<CContactDlg*>(d);
                 contacts->Tabs()->setCurrentIndex(1);
                 contacts->ChooseFunction(0, 1); // pin 9: Memory
             },
             [](QDialog* d) {
                 auto* contacts = static_cast<CContactDlg*>(d);
                 EXPECT_EQ(contacts->CurrentPage(), 1);
                 EXPECT_EQ(contacts->PinLabel(0)->text().toStdString(), "Pin 9");
             },
             [this] { EXPECT_EQ(CContactDlg::Function(m_unit->GetContactWord(TRUE, 8)), 1); }},
            {"delay time", "CDelayTimeDlg", [this] { DelayPage()->ColumnAt(0).time->click(); },
             [](QDialog* d) { static_cast<CDelayTimeDlg*>(d)->GetEdit()->setText(QStringLiteral("2.5")); },
             [](QDialog* d) { EXPECT_EQ(static_cast<CDelayTimeDlg*>(d)->GetEdit()->text().toStdString(), "2.5"); },
             [this] { EXPECT_EQ(dynamic_cast<CDelayMan*>(FindPage<CDelayTabView>()->GetManager())->GetDelay(0, -1), 120); }},
            {"delay options", "CDelayOptionsDlg", [this] { DelayPage()->OptionsButton()->click(); },
             [](QDialog* d) { static_cast<CDelayOptionsDlg*>(d)->TemperatureEdit()->setText(QStringLiteral("25.5")); },
             [](QDialog* d) { EXPECT_EQ(static_cast<CDelayOptionsDlg*>(d)->TemperatureEdit()->text().toStdString(), "25.5"); },
             [] { EXPECT_DOUBLE_EQ(DelayUnits::GetTemperature(), 25.5); }},
        };
    }

    double m_temperature = 0.0;
    int m_scale = 0;
};

} // namespace

TEST_F(DialogsOverARestore, EachDialogKeepsWhatWasTypedAndItsPage)
{
    // A control module with three pages of contacts in slot 9.
    int codes[9] = {};
    codes[8] = 13;
    m_unit->SetSlotModules(codes);
    for (const RestoreCase& c : Cases())
        Run(c);
}
