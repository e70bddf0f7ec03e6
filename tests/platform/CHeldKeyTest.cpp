#include "CHeldKey.h"

#include <gtest/gtest.h>

namespace {

constexpr int kUp = 0x01000013;
constexpr unsigned kUpCode = 111;

// The desktop's word on the key, as the test sets it.
class HeldKeyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CHeldKey::StateReader() = [this](unsigned code) { return code == kUpCode ? m_state : CHeldKey::State::Unknown; };
    }
    void TearDown() override { CHeldKey::StateReader() = [](unsigned) { return CHeldKey::State::Unknown; }; }

    CHeldKey::State m_state = CHeldKey::State::Unknown;
    CHeldKey m_key;
};

} // namespace

// A repeat's release and press, unmarked by the toolkit: while the desktop says the key is down,
// the release is no letting go, and the press with its time stamp is a repeat.
TEST_F(HeldKeyTest, AnUnmarkedRepeatWhileTheKeyIsDownIsARepeat)
{
    m_state = CHeldKey::State::Down;
    EXPECT_FALSE(m_key.IsRepeatPress(kUp, 100, false)) << "the first press";
    EXPECT_FALSE(m_key.IsLetGo(kUp, kUpCode, 400, false));
    EXPECT_TRUE(m_key.IsRepeatPress(kUp, 400, false));
    m_state = CHeldKey::State::Up;
    EXPECT_TRUE(m_key.IsLetGo(kUp, kUpCode, 900, false)) << "the key went up";
    EXPECT_FALSE(m_key.IsRepeatPress(kUp, 1500, false)) << "pressed again later";
}

// The key let go before the program read the last repeat: the release of that pair lets go, and
// its press, late, repeats a key that is up; it starts no new press.
TEST_F(HeldKeyTest, TheLatePressOfARepeatAfterTheKeyWentUpIsARepeat)
{
    m_state = CHeldKey::State::Up;
    EXPECT_TRUE(m_key.IsLetGo(kUp, kUpCode, 400, false));
    EXPECT_TRUE(m_key.IsRepeatPress(kUp, 400, false));
}

// Where the desktop cannot tell, the toolkit's mark decides alone: a press in the same
// millisecond as a release is a new press.
TEST_F(HeldKeyTest, WithoutTheDesktopsWordTheMarkDecides)
{
    EXPECT_TRUE(m_key.IsLetGo(kUp, 0, 400, false));
    EXPECT_FALSE(m_key.IsRepeatPress(kUp, 400, false));
    EXPECT_FALSE(m_key.IsLetGo(kUp, 0, 500, true));
    EXPECT_TRUE(m_key.IsRepeatPress(kUp, 500, true));
}
