#include "CAdminPassword.h"
#include "Layout0853.h"
#include "SimDocFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using L = Layout0853;

// The security settings against the simulated unit: they stay in the document both ways.
class SecurityOnlineTest : public SimDocTest
{
};

TEST_F(SecurityOnlineTest, NeitherABulkSendNorABulkReceiveMovesTheSecurityRecords)
{
    ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
    AdminPasswordBlock block;
    ASSERT_TRUE(CAdminPassword::Make(QByteArray("rack"), 16, block));
    doc->SetAdminPasswordBlock(-1, block);
    doc->SetProtectionWord(-1, 0x155);
    int levels[16] = {1, 2, 3, 1};
    doc->SetStoreLevels(-1, levels);
    const DWORD storeWord = doc->GetUnit()->GetDataMan().SystemRecord(L::kSysStoreLevels).value;

    ASSERT_EQ(doc->Connect(2), 1);
    ASSERT_TRUE(doc->IsOnline());
    for (int r = L::kSysAdminPassword; r <= L::kSysStoreLevels; ++r)
        EXPECT_EQ(sim.Value(CDataMan::kSystemLinkBase + r), 0u) << "record " << r << " reached the unit";
    ASSERT_TRUE(doc->Disconnect(TRUE));

    // A unit that holds values in those places does not hand them to the document.
    for (int r = L::kSysAdminPassword; r <= L::kSysStoreLevels; ++r)
        sim.SetValue(CDataMan::kSystemLinkBase + r, 0xA5A5A5A5u);
    ASSERT_EQ(doc->Connect(3), 1);
    ASSERT_TRUE(doc->HasUnit());
    EXPECT_EQ(doc->GetAdminPasswordBlock(), block);
    EXPECT_EQ(doc->CheckAdminPassword(QStringLiteral("rack")), CAdminPassword::Check::Match);
    EXPECT_EQ(doc->GetProtectionWord(), 0x155);
    EXPECT_EQ(doc->GetUnit()->GetDataMan().SystemRecord(L::kSysStoreLevels).value, storeWord);
}

} // namespace
