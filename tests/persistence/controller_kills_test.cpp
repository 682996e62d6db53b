// Kill flags of clans, family members, bosses and super bosses, and the won game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/controller.h"
#include "persistence/hx_player_prefs.h"
#include "persistence/string_hash.h"
#include "support/progression_fixture.h"

namespace wk {
namespace {

using Boss = Constants::EnemyBossType;

// Checks how kills are stored and what follows when a whole set is down. A kill writes its flag
// only while that is clear; when the last boss or super boss of a set falls, the set is announced
// through gameFlowHooks, and once clans, bosses and super bosses are all down the won game is
// stored and alerted a single time. The helpers rebuild the stored keys independently of
// Controller, and the fixture records hook calls in a FlowRecord for the tests to compare.
constexpr const char* kGameWonKey = "GEWLEKW";
// The seven types that a complete set needs. kBossRhinoBeetle can be killed as well but does not
// count towards it, so the helpers loop over this list and not over the enum.
const Boss kCountedBosses[] = {Constants::kBossSpider,   Constants::kBossPlantMonster, Constants::kBossBee,
                               Constants::kBossDragonFly, Constants::kBossScorpion,    Constants::kBossAnt,
                               Constants::kBossEagle};

// Prefix, hash of the prefix, then the clan number twice. For clan 2 the tail is -1137244861
// followed by 22; the sign of the hash is part of the key.
std::string ClanKey(int n) {
  const std::string p = "ECLdklasdklakalsdklasdkasldkl";
  return p + std::to_string(StringHash(p)) + std::to_string(n) + std::to_string(n);
}

// Here the hash covers the prefix together with the type's name, so a changed name alters both
// parts of the key and leaves stored kills unread.
std::string BossKey(const std::string& prefix, Boss type) {
  std::string q = prefix + std::string(Constants::Name(type));
  return q + std::to_string(StringHash(q));
}
std::string NormalBossKey(Boss type) { return BossKey("MzPq9TcuvnaWrbyy#$!%&!%-", type); }
std::string SuperBossKey(Boss type) { return BossKey("SBKDLKao2pe12op21pwqoeqqWEQWOpoppo_", type); }

// What the game flow controller was asked to do.
struct FlowRecord {
  int sounds = 0;
  // Text and duration in seconds of each tip, in the order shown.
  std::vector<std::pair<std::string, float>> tips;
  int gameWonAlerts = 0;
};

class ControllerKillsTest : public test::ProgressionTest {
 protected:
  FlowRecord flow;

  // The hooks are given by position: sound, tip, won-game alert. They capture this and sit in a
  // static member, so they must be gone before the fixture is.
  void InstallGameFlow() {
    Controller::gameFlowHooks = GameFlowHooks{
        [this] { ++flow.sounds; },
        [this](const std::string& text, float seconds) { flow.tips.emplace_back(text, seconds); },
        [this] { ++flow.gameWonAlerts; },
    };
  }
  // Clan numbers run from 1 to 4, not from 0.
  void KillAllClans() {
    for (int clan = 1; clan <= 4; ++clan) Controller::KillEnemyClan(clan);
  }
  // Passing kBossNone spares nobody, since it is not in kCountedBosses.
  void KillAllSuperBossesBut(Boss spared) {
    for (Boss b : kCountedBosses) {
      if (b != spared) Controller::KillSuperBoss(b);
    }
  }
  // Kills in list order, so with kBossNone the eagle falls last and completes the set.
  void KillAllBossesBut(Boss spared) {
    for (Boss b : kCountedBosses) {
      if (b != spared) Controller::KillBoss(b);
    }
  }
};

TEST_F(ControllerKillsTest, KillKeysCarryThePrefixHash) {
  // Literal keys are compared as well because ClanKey and BossKey call StringHash themselves; a
  // changed hash could otherwise alter both sides alike and go unnoticed.
  EXPECT_EQ(ClanKey(2), "ECLdklasdklakalsdklasdkasldkl-113724486122");
  Controller::KillEnemyClan(2);
  EXPECT_EQ(HxPlayerPrefs::GetInt(ClanKey(2)), -1);
  EXPECT_EQ(BossKey("MzPq9TcuvnaWrbyy#$!%&!%-", Constants::kBossSpider), "MzPq9TcuvnaWrbyy#$!%&!%-kBossSpider1586721012");
  Controller::KillBoss(Constants::kBossSpider);
  EXPECT_EQ(HxPlayerPrefs::GetInt(NormalBossKey(Constants::kBossSpider)), -1);
  Controller::KillSuperBoss(Constants::kBossAnt);
  EXPECT_EQ(HxPlayerPrefs::GetInt(SuperBossKey(Constants::kBossAnt)), -1);
  Controller::KillFamilyMember(3);
  const std::string f = "fDDLKSalsdalsk";
  EXPECT_EQ(HxPlayerPrefs::GetInt(f + std::to_string(StringHash(f)) + "33"), -1);
  EXPECT_TRUE(Controller::IsFamilyMemberKilled(3));
  EXPECT_FALSE(Controller::IsFamilyMemberKilled(2));
}

TEST_F(ControllerKillsTest, KillFlagsAreWrittenOnlyWhileClear) {
  // The value 5 is neither clear nor the usual -1, so any rewrite by the kill would show.
  HxPlayerPrefs::SetInt(ClanKey(3), 5);  // set by some earlier writer
  Controller::KillEnemyClan(3);
  EXPECT_EQ(HxPlayerPrefs::GetInt(ClanKey(3)), 5);

  Controller::KillFamilyMember(1);
  HxPlayerPrefs::SetInt("fDDLKSalsdalsk" + std::to_string(StringHash("fDDLKSalsdalsk")) + "11", 9);
  Controller::KillFamilyMember(1);
  EXPECT_EQ(HxPlayerPrefs::GetInt("fDDLKSalsdalsk" + std::to_string(StringHash("fDDLKSalsdalsk")) + "11"), 9);
}

TEST_F(ControllerKillsTest, KillEnemyClanTellsWhenAllFourAreDown) {
  // The result says whether all four clans are down after the call, not whether this call felled
  // one. That is why clan 4 returns true both times below.
  EXPECT_FALSE(Controller::KillEnemyClan(1));
  EXPECT_FALSE(Controller::KillEnemyClan(2));
  EXPECT_FALSE(Controller::KillEnemyClan(3));
  EXPECT_FALSE(Controller::KillEnemyClan(3));
  // A fourth distinct number, so counting successful calls instead of checking clans 1 to 4 would
  // return true here.
  EXPECT_FALSE(Controller::KillEnemyClan(5));  // not one of the four
  EXPECT_TRUE(Controller::KillEnemyClan(4));
  EXPECT_TRUE(Controller::KillEnemyClan(4));
  EXPECT_TRUE(Controller::AreAllEnemyClansDefeated());
}

TEST_F(ControllerKillsTest, KillBossReportsOnlyANewDefeat) {
  // The result concerns the set, not this boss: the bee is newly killed, yet six others still
  // stand. IsBossKilled is what tells of the single kill.
  EXPECT_FALSE(Controller::KillBoss(Constants::kBossBee));
  EXPECT_TRUE(Controller::IsBossKilled(Constants::kBossBee));
  EXPECT_FALSE(Controller::IsSuperBossKilled(Constants::kBossBee));
  EXPECT_FALSE(Controller::KillBoss(Constants::kBossBee));
}

TEST_F(ControllerKillsTest, AllBossesLeaveOutTheRhinoBeetleAndTheButterfly) {
  KillAllBossesBut(Constants::kBossEagle);
  EXPECT_FALSE(Controller::AreAllBossesDefeated());
  EXPECT_TRUE(Controller::KillBoss(Constants::kBossEagle));
  EXPECT_TRUE(Controller::AreAllBossesDefeated());
  EXPECT_FALSE(Controller::IsBossKilled(Constants::kBossRhinoBeetle));
  EXPECT_FALSE(Controller::IsBossKilled(Constants::kEnemyButterFly));
  EXPECT_FALSE(Controller::AreAllSuperBossesDefeated());

  KillAllSuperBossesBut(Constants::kBossSpider);
  EXPECT_TRUE(Controller::KillSuperBoss(Constants::kBossSpider));
  EXPECT_TRUE(Controller::AreAllSuperBossesDefeated());
}

TEST_F(ControllerKillsTest, TheLastBossAnnouncesTheSetAndWinsTheGameOnce) {
  InstallGameFlow();
  KillAllClans();
  KillAllSuperBossesBut(Constants::kBossNone);
  // The last super boss has just announced its own set; clearing the record leaves only what the
  // boss kills cause.
  flow = {};
  KillAllBossesBut(Constants::kBossAnt);
  EXPECT_EQ(flow.sounds, 0);
  EXPECT_EQ(flow.gameWonAlerts, 0);
  EXPECT_EQ(HxPlayerPrefs::GetInt(kGameWonKey), 0);

  EXPECT_TRUE(Controller::KillBoss(Constants::kBossAnt));
  EXPECT_EQ(flow.sounds, 1);
  ASSERT_EQ(flow.tips.size(), 1u);
  EXPECT_EQ(flow.tips[0].first, "所有的老板都被打败了！");
  EXPECT_EQ(flow.tips[0].second, 3.0f);
  EXPECT_EQ(flow.gameWonAlerts, 1);
  EXPECT_EQ(HxPlayerPrefs::GetInt(kGameWonKey), 123);

  Controller::KillBoss(Constants::kBossRhinoBeetle);  // the set is still complete, the game already won
  // The announcement repeats for this kill because the set is complete, while the alert is held
  // back by the marker already stored.
  EXPECT_EQ(flow.sounds, 2);
  EXPECT_EQ(flow.gameWonAlerts, 1);
  EXPECT_FALSE(Controller::IsGameWon());
}

TEST_F(ControllerKillsTest, TheLastSuperBossHasItsOwnTip) {
  InstallGameFlow();
  KillAllSuperBossesBut(Constants::kBossDragonFly);
  // Six of the seven super bosses are down, which must not announce anything yet.
  EXPECT_TRUE(flow.tips.empty());
  Controller::KillSuperBoss(Constants::kBossDragonFly);
  ASSERT_EQ(flow.tips.size(), 1u);
  EXPECT_EQ(flow.tips[0].first, "所有超级老板都被打败了！");
  EXPECT_EQ(flow.gameWonAlerts, 0);  // the bosses and clans are still standing
  EXPECT_EQ(HxPlayerPrefs::GetInt(kGameWonKey), 0);
}

TEST_F(ControllerKillsTest, WithoutAGameFlowControllerOnlyTheKillIsStored) {
  KillAllClans();
  KillAllSuperBossesBut(Constants::kBossNone);
  KillAllBossesBut(Constants::kBossNone);
  EXPECT_TRUE(Controller::IsBossKilled(Constants::kBossEagle));
  // Every kill the win needs is present, but with no hooks installed the marker is not written
  // either.
  EXPECT_EQ(HxPlayerPrefs::GetInt(kGameWonKey), 0);
}

TEST_F(ControllerKillsTest, EmptyHooksStillStoreTheWonGame) {
  // Hooks that are present but empty differ from no hooks: the check runs and stores 123. Each
  // function must be tested before its call, since an empty std::function throws.
  Controller::gameFlowHooks = GameFlowHooks{};
  KillAllClans();
  KillAllSuperBossesBut(Constants::kBossNone);
  KillAllBossesBut(Constants::kBossNone);
  EXPECT_EQ(HxPlayerPrefs::GetInt(kGameWonKey), 123);
}

TEST_F(ControllerKillsTest, AHookThatUninstallsTheHooksIsSafe) {
  KillAllClans();
  KillAllSuperBossesBut(Constants::kBossNone);
  // Installed only now, so the super boss announcement stays out of the record and the counts
  // below need no clearing.
  InstallGameFlow();
  // The reset destroys all three hooks while the first is still running. The tip and the alert
  // that follow must therefore come from something that outlives it, such as a copy.
  Controller::gameFlowHooks->playAllBossesDefeatedSound = [] { Controller::gameFlowHooks.reset(); };
  KillAllBossesBut(Constants::kBossNone);
  EXPECT_EQ(flow.tips.size(), 1u);  // the check that was running finishes
  EXPECT_EQ(flow.gameWonAlerts, 1);
  EXPECT_FALSE(Controller::gameFlowHooks.has_value());
}

TEST_F(ControllerKillsTest, ResetAllBossesClearsKillsButNotTheWonGame) {
  InstallGameFlow();
  KillAllClans();
  KillAllSuperBossesBut(Constants::kBossNone);
  KillAllBossesBut(Constants::kBossNone);
  // The beetle lies outside the counted set, so the reset has to cover every type, as the loop
  // below checks.
  Controller::KillBoss(Constants::kBossRhinoBeetle);
  Controller::KillFamilyMember(2);
  ASSERT_EQ(HxPlayerPrefs::GetInt(kGameWonKey), 123);

  Controller::ResetAllBosses();
  for (int clan = 1; clan <= 4; ++clan) EXPECT_FALSE(Controller::IsEnemyClanKilled(clan));
  for (int t = 0; t < Constants::kEnemyBossTypeCount; ++t) {
    EXPECT_FALSE(Controller::IsBossKilled(static_cast<Boss>(t)));
    EXPECT_FALSE(Controller::IsSuperBossKilled(static_cast<Boss>(t)));
  }
  EXPECT_EQ(HxPlayerPrefs::GetInt(ClanKey(1)), 0);  // reset to the cleared marker, not deleted
  EXPECT_EQ(HxPlayerPrefs::GetInt(kGameWonKey), 123);
  EXPECT_TRUE(Controller::IsFamilyMemberKilled(2));

  // The flow record is not cleared in between, so the count of 1 below still stems from the first
  // round.
  KillAllClans();  // a second round does not win the game again
  KillAllSuperBossesBut(Constants::kBossNone);
  KillAllBossesBut(Constants::kBossNone);
  EXPECT_EQ(flow.gameWonAlerts, 1);
}

TEST_F(ControllerKillsTest, TheBossToUnlockIsStoredAndUnknownValuesReadAsNone) {
  EXPECT_EQ(Controller::GetUnlockBoss(), Constants::kBossNone);
  Controller::SetUnlockBoss(Constants::kBossScorpion);
  // The enumerator's number is what gets saved, so renumbering the enum would change which boss an
  // existing save means.
  EXPECT_EQ(HxPlayerPrefs::GetInt("UBKLkald0e021"), 6);
  EXPECT_EQ(Controller::GetUnlockBoss(), Constants::kBossScorpion);
  // A bare cast of 42 would yield a value that names no boss; the getter falls back to kBossNone.
  HxPlayerPrefs::SetInt("UBKLkald0e021", 42);
  EXPECT_EQ(Controller::GetUnlockBoss(), Constants::kBossNone);
}

}  // namespace
}  // namespace wk
