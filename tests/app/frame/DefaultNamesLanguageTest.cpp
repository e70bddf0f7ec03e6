// A unit the program makes holds the names a new unit itself holds, "In 1", "Out 1" and
// "Memory 1", in every language. The comparison on connecting looks at the options, not at the
// names, so a name the program made up in the user's language would be shown as if the unit held
// it and never reach the unit. Names a unit or a document holds are shown as they were stored.
#include "RunningAppFixture.h"
#include "CDeviceMan.h"
#include "CShiftJisText.h"
#include "CommandIds.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class DefaultNamesLanguageTest : public RunningAppTest
{
protected:
    void SetUp() override { CleanProfileTest::SetUp(); }

    // Unit > Create, through the configuration sheet as it opens.
    void CreateUnit()
    {
        CreateUnitThroughSheet();
        ASSERT_TRUE(m_doc->HasUnit());
    }

    QString MemoryRow(int memory) const { return m_frame->MemoryList()->item(memory)->text(); }
    QString OutputName(int output) const { return CShiftJisText::ToUnicode(m_doc->GetUnit()->GetOutputName(output)); }
    QString InputName(int input) const { return CShiftJisText::ToUnicode(m_doc->GetUnit()->GetInputName(input)); }
};

TEST_F(DefaultNamesLanguageTest, ANewUnitHoldsTheUnitsOwnNamesInEveryLanguage)
{
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese ? "Japanese" : "English");
        StartAppIn(japanese);
        CreateUnit();
        EXPECT_TRUE(MemoryRow(2).endsWith(QStringLiteral("Memory 3"))) << MemoryRow(2).toStdString();
        EXPECT_TRUE(MemoryRow(15).endsWith(QStringLiteral("Memory 16"))) << MemoryRow(15).toStdString();
        EXPECT_EQ(OutputName(2), QStringLiteral("Out 3"));
        EXPECT_EQ(InputName(1), QStringLiteral("In 2"));
        ExitApp();
    }
}

} // namespace
