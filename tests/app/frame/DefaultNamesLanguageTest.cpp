// A unit the program makes names its memories in the user's language, so the memory list reads
// as the status window and the print area; its channels keep the unit's own names, which the
// diagram's name boxes hold. Names a unit already holds, as a document stored them, are shown
// as they were stored.
#include "RunningAppFixture.h"
#include "CConfigSheet.h"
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
        QTimer::singleShot(0, [] {
            if (auto* sheet = qobject_cast<CConfigSheet*>(QApplication::activeModalWidget())) {
                sheet->Next();
                sheet->Finish();
            }
        });
        m_frame->OnCommand(ID_UNIT_CREATE);
        ASSERT_TRUE(m_doc->HasUnit());
    }

    QString MemoryRow(int memory) const { return m_frame->MemoryList()->item(memory)->text(); }
    QString OutputName(int output) const { return CShiftJisText::ToUnicode(m_doc->GetUnit()->GetOutputName(output)); }
    QString InputName(int input) const { return CShiftJisText::ToUnicode(m_doc->GetUnit()->GetInputName(input)); }
};

TEST_F(DefaultNamesLanguageTest, ANewUnitsMemoriesAreNamedInTheUsersLanguageAndStoredOnesAsTheyWereStored)
{
    const QString english = TempPath(QStringLiteral("english.q5t"));
    StartAppIn(false);
    CreateUnit();
    EXPECT_TRUE(MemoryRow(2).endsWith(QStringLiteral("Memory 3"))) << MemoryRow(2).toStdString();
    EXPECT_EQ(OutputName(2), QStringLiteral("Out 3"));
    EXPECT_EQ(InputName(1), QStringLiteral("In 2"));
    ASSERT_EQ(m_doc->OnSaveDocument(english), CMiraDoc::FileResult::Ok);
    ExitApp();

    StartAppIn(true);
    CreateUnit();
    EXPECT_TRUE(MemoryRow(2).endsWith(QStringLiteral("メモリー 3"))) << MemoryRow(2).toStdString();
    EXPECT_TRUE(MemoryRow(15).endsWith(QStringLiteral("メモリー 16"))) << MemoryRow(15).toStdString();
    EXPECT_EQ(OutputName(2), QStringLiteral("Out 3"));
    EXPECT_EQ(InputName(1), QStringLiteral("In 2"));
    // The document made on an English desktop keeps its names.
    m_doc->SetModifiedFlag(FALSE);
    ASSERT_NE(m_app->OpenDocumentFile(english), nullptr);
    m_doc = m_app->Document();
    EXPECT_TRUE(MemoryRow(2).endsWith(QStringLiteral("Memory 3"))) << MemoryRow(2).toStdString();
}

} // namespace
