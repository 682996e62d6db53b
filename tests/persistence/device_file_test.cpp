// What a player's device holds: the progression facade over the real SQLite store, read back
// from the file itself.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "persistence/controller.h"
#include "persistence/hx_player_prefs.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/sqlite_prefs_store.h"
#include "support/prefs_file_rows.h"
#include "support/progression_fixture.h"
#include "support/temp_dir.h"

namespace wk {
namespace {

class DeviceFileTest : public test::ProgressionTest {
 protected:
  test::ScopedTempDir dir;
  std::unique_ptr<SqlitePrefsStore> store = std::make_unique<SqlitePrefsStore>(dir.path());
  std::filesystem::path file() const { return store->path(); }

  DeviceFileTest() { PlayerPrefs::Install(store.get()); }
  ~DeviceFileTest() override { PlayerPrefs::Install(&prefs.store); }

  // The game closed and started again on the same device.
  void Restart() {
    PlayerPrefs::Install(nullptr);
    store.reset();
    test::ResetProgressionRunTimeState();
    store = std::make_unique<SqlitePrefsStore>(dir.path());
    PlayerPrefs::Install(store.get());
  }
};

TEST_F(DeviceFileTest, EncodedKeysAndTextsAreOnDiskAfterEachWrite) {
  HxPlayerPrefs::SetInt("abc", 1212);
  Controller::Init();
  Controller::CraftMagic(MagicType::kFireball);
  Controller::UpdateCurrency(250);

  // No explicit flush: every encoded write is handed to the store's writer by itself, which saves
  // it off the frame a moment later.
  auto row = [&](const std::string& key) { return test::ReadPrefsFileRow(file(), key); };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!(row("-1574487366Mlksdlasksalklk") && row("Music")) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(row("1099313834abc"));
  EXPECT_EQ(row("1099313834abc")->type, "text");
  EXPECT_EQ(row("1099313834abc")->text, "1212$1212");
  ASSERT_TRUE(row("-619899135magicKey_0"));
  EXPECT_EQ(row("-619899135magicKey_0")->text, "1212$1212");
  ASSERT_TRUE(row("-1498984890Sqwedas"));
  EXPECT_EQ(row("-1498984890Sqwedas")->text, "700$700");
  ASSERT_TRUE(row("-1574487366Mlksdlasksalklk"));
  EXPECT_EQ(row("-1574487366Mlksdlasksalklk")->text, "250$250");
  ASSERT_TRUE(row("Frjasdksajdaskjkj"));
  EXPECT_EQ(row("Frjasdksajdaskjkj")->text, "asdlsdkasdsa");
  ASSERT_TRUE(row("Music"));
  EXPECT_EQ(row("Music")->type, "float");
  EXPECT_EQ(static_cast<float>(row("Music")->number), 0.8f);
  EXPECT_FALSE(row("magicKey_0"));  // logical keys never appear as they are
  EXPECT_FALSE(row("Sqwedas"));
}

TEST_F(DeviceFileTest, ProgressSurvivesARestartAndTheDefaultsAreNotWrittenAgain) {
  Controller::Init();
  Controller::UpdateCurrency(500);
  Controller::UpdateCurrency(-100);
  Controller::UpdateAttack();
  Controller::KillEnemyClan(2);
  Controller::SetMusicValue(0.4f);
  Controller::SetQuality(Constants::kQualityLow);

  Restart();
  Controller::Init();
  EXPECT_EQ(Controller::GetCurrency(), 400);
  EXPECT_EQ(Controller::GetTotalCurrency(), 500);
  EXPECT_EQ(Controller::GetAttack(), 54);
  EXPECT_EQ(Controller::GetAttackUpgradePrice(), 200);
  EXPECT_TRUE(Controller::IsEnemyClanKilled(2));
  EXPECT_EQ(Controller::GetMusicValue(), 0.4f);
  EXPECT_EQ(Controller::GetQuality(), Constants::kQualityLow);
}

}  // namespace
}  // namespace wk
