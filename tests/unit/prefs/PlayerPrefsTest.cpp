// The store as the game sees it: defaults, one type per key, pending writes, exact round trips.
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>

#include "PrefsTestSupport.h"

namespace {
class PlayerPrefsTest : public PrefsTest {};

TEST_F(PlayerPrefsTest, AbsentKeysGiveTheCallersDefault) {
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerAllCoin"));
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerAllCoin"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("GameSettingsSound", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetString("SelectBoyAndGril", "男生"), "男生");
    EXPECT_EQ(PlayerPrefs::GetString("Nothing"), "");
    EXPECT_EQ(PlayerPrefs::GetFloat("Nothing", 2.5f), 2.5f);

    // Up to here no file is open and the memory store answers; the same defaults must hold for a
    // newly created file.
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("GameSettingsQuiet", 1), 1) << "a fresh file has no keys";
    EXPECT_EQ(PlayerPrefs::ToJson(), nlohmann::json::object());
}

TEST_F(PlayerPrefsTest, AKeyHoldsTheTypeOfItsLastSet) {
    PlayerPrefs::SetInt("k", 40);
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), 40);
    // A read of another type gives the caller's default, not a conversion, although HasKey still
    // reports the key.
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d") << "an int is not read as a string";
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 1.5f), 1.5f);
    EXPECT_TRUE(PlayerPrefs::HasKey("k"));

    // Each Set replaces value and type together, so the int 40 is gone and GetInt falls back to
    // -1.
    PlayerPrefs::SetString("k", "40");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1) << "a string is not parsed as an int";
    EXPECT_EQ(PlayerPrefs::GetString("k"), "40");

    PlayerPrefs::SetFloat("k", 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("k"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);

    // The type also survives the file.
    ASSERT_TRUE(PlayerPrefs::Open(path));
    // Both values would look like 7 if the file kept only text, so the crossed reads below show
    // that the type is stored too.
    PlayerPrefs::SetInt("i", 7);
    PlayerPrefs::SetString("s", "7");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 7);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "7");
}

TEST_F(PlayerPrefsTest, ValuesComeBackFromTheFileBitForBit) {
    const std::pair<const char*, int> ints[] = {
        {"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}, {"minus", -1}};
    // 0.1f has no exact binary form, 1e-45f is the smallest denormal, and -0.0f equals 0.0f under
    // ==, so the check below compares bits to catch rounding or a lost sign.
    const std::pair<const char*, float> floats[] = {
        {"tenth", 0.1f}, {"huge", -3.4e38f}, {"tiny", 1e-45f}, {"negZero", -0.0f}};
    // "a\0b" needs its length because a plain literal would end at the NUL. The notUtf8 bytes must
    // come back unchanged, neither rejected nor repaired.
    const std::pair<std::string, std::string> strings[] = {
        {"SelectBoyAndGril", "女生"},
        {"进入课堂", "下一个场景"},
        {"emoji", "⚽🏆"},
        {"empty", ""},
        {"", "the empty key"},
        {"nul", std::string("a\0b", 3)},
        {"notUtf8", "\xff\xfe\x80"},
        {"long", std::string(10000, 'x')},
    };
    ASSERT_TRUE(PlayerPrefs::Open(path));
    for (auto& [k, v] : ints) PlayerPrefs::SetInt(k, v);
    for (auto& [k, v] : floats) PlayerPrefs::SetFloat(k, v);
    for (auto& [k, v] : strings) PlayerPrefs::SetString(k, v);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    // The default 12345 is none of the stored values, so a lost key cannot pass; with a default of
    // 0 a missing "zero" would.
    for (auto& [k, v] : ints) EXPECT_EQ(PlayerPrefs::GetInt(k, 12345), v) << k;
    for (auto& [k, v] : floats) {
        float got = PlayerPrefs::GetFloat(k, 12345.0f);
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(v)) << k << ": " << got;
    }
    for (auto& [k, v] : strings) {
        EXPECT_TRUE(PlayerPrefs::HasKey(k)) << k;
        EXPECT_EQ(PlayerPrefs::GetString(k, "?"), v) << k;
    }
}

TEST_F(PlayerPrefsTest, WritesReachTheFileOnlyOnSave) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    // A second view of the file itself, to tell saved rows from pending ones. In WAL mode it can
    // read without blocking the store's writes.
    RawDb raw(path);
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");

    PlayerPrefs::SetInt("PlayerAllCoin", 40);
    PlayerPrefs::SetString("SelectBoyAndGril", "女生");
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerAllCoin"), 40) << "reads see pending writes";
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), "0");

    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'PlayerAllCoin'"), "40");
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'SelectBoyAndGril'"), "女生");
    EXPECT_TRUE(PlayerPrefs::Save()) << "nothing pending is a successful flush";

    // Keys are bound, never pasted into SQL.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    // Pasted into a statement, the quote would end the value and the DROP would run. The count of
    // 3, two earlier keys and this one, shows that the table is intact.
    PlayerPrefs::SetString(hostile, hostile);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), "3");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString(hostile), hostile);
}

TEST_F(PlayerPrefsTest, DeletionsArePendingUntilSaveLikeWrites) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    for (const char* k : {"a", "b", "c"}) PlayerPrefs::SetInt(k, 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    RawDb raw(path);

    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 9), 9);
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), "3");

    PlayerPrefs::DeleteAll();
    // Set after DeleteAll, so it must outlive it: if Save applied the clearing after this write, d
    // would be lost with a, b and c.
    PlayerPrefs::SetInt("d", 4);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), "3");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(raw.Text("SELECT group_concat(key) FROM prefs"), "d");

    // e never reached the file, so the deletion has to cancel the pending write, or Save would
    // bring the key back.
    PlayerPrefs::SetInt("e", 5);
    PlayerPrefs::DeleteKey("e");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::ToJson(), (nlohmann::json{{"d", 4}}));
}

TEST_F(PlayerPrefsTest, DumpHoldsEveryKeySortedWithPendingChanges) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetString("SelectBoyAndGril", "男生");
    PlayerPrefs::SetInt("Team1Num", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("PlayerAllCoin", 40);  // pending write
    PlayerPrefs::DeleteKey("Team1Num");        // pending deletion
    PlayerPrefs::SetFloat("Volume", 0.5f);
    // nlohmann::json objects keep their keys sorted, so the exact text can be compared. Team1Num
    // is missing although its row was saved, and 0.5 is exact in binary, so it prints without
    // extra digits.
    EXPECT_EQ(PlayerPrefs::ToJson().dump(),
              R"({"PlayerAllCoin":40,"SelectBoyAndGril":"男生","Volume":0.5})");
}

TEST_F(PlayerPrefsTest, MemoryStoreWithoutOpenKeepsValuesUntilClose) {
    PlayerPrefs::SetInt("CupEnable", 1);
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    // With no file there is nothing to flush to, and Save still reports success.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("CupEnable"), 1);
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("CupEnable")) << "Close leaves an empty store";

    // Opening a file replaces what the memory store held.
    PlayerPrefs::SetInt("CupEnable", 1);
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_FALSE(PlayerPrefs::HasKey("CupEnable"));
}
}  // namespace
