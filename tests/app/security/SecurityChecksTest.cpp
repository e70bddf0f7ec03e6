/*
 * Checks the document's security queries against one fresh unit. The queries covered are the
 * two-bit groups of the protection word, the per-memory store levels, the unit's own permission
 * queries, the administrator password block, and how all of these survive a save and a load. Each
 * test gets a clean profile, a new document and one unit from SetUp. It writes the word, the
 * levels or the password through the document's setters, each with -1 as the first argument, and
 * reads them back through the document, the unit or the unit's raw system records. Password blocks
 * are built with CAdminPassword::Make at a small round count.
 */
#include "AppFixture.h"
#include "CAdminPassword.h"
#include "CDev0853.h"
#include "CMiraDoc.h"
#include "Layout0853.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The two user levels handed to SetUserLevel; the tables below pick their column with user ==
// kAdministrator.
constexpr int kAdministrator = 2;
constexpr int kOperator = 0;
constexpr int kIterations = 16; // tests keep the hash cheap

class SecurityChecksTest : public CleanProfileTest
{
protected:
    // The base SetUp runs first so the profile is clean before the document is built on it; every
    // test reads through m_unit, so a missing unit stops the test here.
    void SetUp() override
    {
        CleanProfileTest::SetUp();
        m_doc = std::make_unique<CMiraDoc>(m_profile);
        m_doc->OnNewDocument();
        m_unit = m_doc->CreateUnit(1, TRUE);
        ASSERT_NE(m_unit, nullptr);
    }

    // Declared before m_doc, so the document is destroyed before the profile it was built from.
    CProfile m_profile;
    std::unique_ptr<CMiraDoc> m_doc;
    // Not deleted by the fixture; once a test calls DeleteUnit it must read only through m_doc.
    CDev0853* m_unit = nullptr;
};

TEST_F(SecurityChecksTest, EachGroupOfSettingsFollowsItsTwoBitsOfTheProtectionWord)
{
    // shift is the lowest of the group's two bits; query is called on the document through a
    // member-function pointer.
    struct Check
    {
        const char* name;
        int shift;
        BOOL (CMiraDoc::*query)() const;
    };
    // The shifts 0 to 8 give five groups filling bits 0-9, which is why 0x3FF stands for every
    // group at High.
    const Check checks[] = {
        {"unit configuration", 0, &CMiraDoc::CanChangeUnitConfiguration},
        {"crossover combination", 2, &CMiraDoc::CanChangeXoverCombination},
        {"stereo link", 4, &CMiraDoc::CanChangeStereoLink},
        {"names", 6, &CMiraDoc::CanEditNames},
        {"NOM attenuation", 8, &CMiraDoc::CanEditNomAttenuation},
    };
    // level Off, Low, Mid, High against operator and administrator: High stops everybody.
    const BOOL allowed[4][2] = {{TRUE, TRUE}, {FALSE, TRUE}, {FALSE, TRUE}, {FALSE, FALSE}};
    for (const Check& check : checks) {
        for (int level = 0; level < 4; ++level) {
            // The other groups at High, so that a check reading the wrong bits shows.
            const int word = (0x3FF & ~(3 << check.shift)) | (level << check.shift);
            // Example: stereo link (shift 4) at Low gives 0x3FF & ~0x30 = 0x3CF, then | 0x10 =
            // 0x3DF, with only bits 4-5 below 3.
            m_doc->SetProtectionWord(-1, word);
            for (int user : {kOperator, kAdministrator}) {
                m_doc->SetUserLevel(user);
                // The parentheses are needed because a call binds tighter than ->*.
                EXPECT_EQ((m_doc.get()->*check.query)(), allowed[level][user == kAdministrator])
                    << check.name << " at level " << level << " for user " << user;
            }
        }
    }
}

TEST_F(SecurityChecksTest, StoringFollowsEachMemorysOwnLevel)
{
    int levels[16] = {};
    // Levels run 0,1,2,3 over and over, so each level is held by four memories.
    for (int m = 0; m < 16; ++m)
        levels[m] = m % 4;
    m_doc->SetStoreLevels(-1, levels);
    // Two bits per memory with memory 0 lowest: levels 0,1,2,3 pack to 0b11100100 = 0xE4, repeated
    // four times.
    EXPECT_EQ(m_unit->GetDataMan().SystemRecord(Layout0853::kSysStoreLevels).value, 0xE4E4E4E4u);
    int back[16] = {};
    m_doc->GetStoreLevels(-1, back);
    for (int m = 0; m < 16; ++m) {
        EXPECT_EQ(back[m], m % 4);
        m_doc->SetUserLevel(kOperator);
        // An operator may store only where the level is Off; an administrator may store everywhere
        // but High, as in the group table above.
        EXPECT_EQ(m_doc->CanStoreMemory(m), m % 4 == 0) << "memory " << m;
        EXPECT_EQ(m_unit->CanStoreMemory(m), m % 4 == 0) << "memory " << m;
        m_doc->SetUserLevel(kAdministrator);
        EXPECT_EQ(m_doc->CanStoreMemory(m), m % 4 != 3) << "memory " << m;
    }
    // Indices outside 0-15 are refused even for the administrator set last in the loop.
    EXPECT_FALSE(m_doc->CanStoreMemory(16));
    EXPECT_FALSE(m_doc->CanStoreMemory(-1));
}

TEST_F(SecurityChecksTest, TheUnitsQueriesRefuseAnOperatorWhatTheDocumentRestricts)
{
    // crossover Low, stereo link Low, naming Mid, configuration Low.
    m_doc->SetProtectionWord(-1, (1 << 0) | (1 << 2) | (1 << 4) | (2 << 6));
    // The word is 0x95; none of the groups is High, so the administrator passes every query below.
    m_doc->SetUserLevel(kOperator);
    EXPECT_FALSE(m_unit->CanChangeConfiguration());
    EXPECT_FALSE(m_unit->CanChangeXoverCombination());
    EXPECT_FALSE(m_unit->CanChangeLinkAndGroups());
    EXPECT_FALSE(m_unit->CanChangeNames());
    m_doc->SetUserLevel(kAdministrator);
    EXPECT_TRUE(m_unit->CanChangeConfiguration());
    EXPECT_TRUE(m_unit->CanChangeXoverCombination());
    EXPECT_TRUE(m_unit->CanChangeLinkAndGroups());
    EXPECT_TRUE(m_unit->CanChangeNames());
}

TEST_F(SecurityChecksTest, WithoutAUnitEveryCheckPasses)
{
    // The word is set before the unit goes, so that reading 0 afterwards shows it is not kept
    // without a unit.
    m_doc->SetProtectionWord(-1, 0x3FF);
    m_doc->DeleteUnit();
    m_doc->SetUserLevel(kOperator);
    EXPECT_EQ(m_doc->GetProtectionWord(), 0);
    EXPECT_TRUE(m_doc->CanChangeUnitConfiguration());
    EXPECT_TRUE(m_doc->CanEditNames());
    EXPECT_TRUE(m_doc->CanStoreMemory(0));
    EXPECT_FALSE(m_doc->HasAdminPassword());
}

TEST_F(SecurityChecksTest, APasswordIsSetVerifiedAndRejected)
{
    AdminPasswordBlock block;
    ASSERT_TRUE(CAdminPassword::Make(QByteArray("stage-left"), kIterations, block));
    m_doc->SetAdminPasswordBlock(-1, block);
    EXPECT_TRUE(m_doc->HasAdminPassword());
    // Case matters and an empty text is only a mismatch, not a match.
    EXPECT_EQ(m_doc->CheckAdminPassword(QStringLiteral("stage-left")), CAdminPassword::Check::Match);
    EXPECT_EQ(m_doc->CheckAdminPassword(QStringLiteral("stage-Left")), CAdminPassword::Check::Mismatch);
    EXPECT_EQ(m_doc->CheckAdminPassword(QString()), CAdminPassword::Check::Mismatch);
    // The text is nowhere in the records.
    const QByteArray records(reinterpret_cast<const char*>(&m_unit->GetDataMan().SystemRecord(Layout0853::kSysAdminPassword)),
                             16 * Layout0853::kAdminPasswordRecords);
    // The records are read as one run of bytes from the first record's address, so this relies on
    // them lying back to back at 16 bytes each.
    EXPECT_FALSE(records.contains("stage"));
    // A Japanese character counts two of the 16 bytes: 8 fit, 9 do not.
    const QString kana = QString::fromUtf8("あいうえおかきく");
    ASSERT_TRUE(CAdminPassword::Make(kana.toUtf8(), kIterations, block));
    // Verify works on a bare block, without the document.
    EXPECT_EQ(CAdminPassword::Verify(block, kana.toUtf8()), CAdminPassword::Check::Match);
    EXPECT_FALSE(CAdminPassword::Make((kana + kana.left(1)).toUtf8(), kIterations, block));
}

TEST_F(SecurityChecksTest, AnEmptyPasswordIsAPasswordAndEverySetGetsItsOwnSalt)
{
    AdminPasswordBlock first;
    AdminPasswordBlock second;
    // Make is given no text at all and still has to produce a block.
    ASSERT_TRUE(CAdminPassword::Make(QByteArray(), kIterations, first));
    ASSERT_TRUE(CAdminPassword::Make(QByteArray(), kIterations, second));
    EXPECT_FALSE(first.IsEmpty());
    // Two blocks made from the same empty text differ, so each Make draws its own salt.
    EXPECT_NE(first.bytes, second.bytes) << "same password, different salt";
    m_doc->SetAdminPasswordBlock(-1, first);
    EXPECT_TRUE(m_doc->HasAdminPassword());
    EXPECT_EQ(m_doc->CheckAdminPassword(QString()), CAdminPassword::Check::Match);
    // A single space is refused, so nothing trims the text before it is checked.
    EXPECT_EQ(m_doc->CheckAdminPassword(QStringLiteral(" ")), CAdminPassword::Check::Mismatch);
}

TEST_F(SecurityChecksTest, ABlockFromAnOlderDocumentCannotBeVerifiedAndStaysAPassword)
{
    CDataMan& store = m_unit->GetDataMan();
    for (int r = 0; r < Layout0853::kAdminPasswordRecords; ++r)
        store.SystemRecord(Layout0853::kSysAdminPassword + r).value = 0x5A3C0F00u + static_cast<DWORD>(r);
    EXPECT_TRUE(m_doc->HasAdminPassword());
    EXPECT_FALSE(CAdminPassword::IsVerifiable(m_doc->GetAdminPasswordBlock()));
    EXPECT_EQ(m_doc->CheckAdminPassword(QString()), CAdminPassword::Check::Unverifiable);
    // An iteration count nobody would wait for is not believed either.
    AdminPasswordBlock block;
    ASSERT_TRUE(CAdminPassword::Make(QByteArray("x"), kIterations, block));
    // The count is changed after Make; Verify has to answer Unverifiable, not Mismatch, so that
    // this case is told apart from a wrong password.
    block.iterations = 0xFFFFFFFFu;
    EXPECT_EQ(CAdminPassword::Verify(block, QByteArray("x")), CAdminPassword::Check::Unverifiable);
}

TEST_F(SecurityChecksTest, ASavedDocumentKeepsItsSecurityAndVerifiesAfterLoading)
{
    AdminPasswordBlock block;
    ASSERT_TRUE(CAdminPassword::Make(QByteArray("front-of-house"), kIterations, block));
    m_doc->SetAdminPasswordBlock(-1, block);
    // 0x2E5 is, from bit 0 up: configuration Low, crossover Low, stereo link Mid, names High and
    // NOM Mid.
    m_doc->SetProtectionWord(-1, 0x2E5);
    // Only the first three memories are set; back[15] below checks that the zeros come back too.
    int levels[16] = {3, 2, 1};
    m_doc->SetStoreLevels(-1, levels);
    QByteArray bytes;
    ASSERT_EQ(m_doc->SaveToBytes(bytes), CMiraDoc::FileResult::Ok);
    EXPECT_FALSE(bytes.contains("front-of-house"));

    CMiraDoc loaded(m_profile);
    // Prepared as SetUp prepares m_doc before the bytes are loaded over it.
    loaded.OnNewDocument();
    ASSERT_EQ(loaded.LoadFromBytes(bytes), CMiraDoc::FileResult::Ok);
    // The whole block compares equal, salt and round count included.
    EXPECT_EQ(loaded.GetAdminPasswordBlock(), block);
    EXPECT_EQ(loaded.CheckAdminPassword(QStringLiteral("front-of-house")), CAdminPassword::Check::Match);
    EXPECT_EQ(loaded.GetProtectionWord(), 0x2E5);
    int back[16] = {};
    loaded.GetStoreLevels(-1, back);
    EXPECT_EQ(back[0], 3);
    EXPECT_EQ(back[2], 1);
    EXPECT_EQ(back[15], 0);
}

} // namespace
