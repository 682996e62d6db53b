// The build's variant record reaches every subsystem before anything starts.
#include "menus/reskin_editor.h"

#include "content/variants/variant_records.h"
#include "gameflow/game_controller.h"
#include "multiplayer/room_match_maker_settings.h"
#include "persistence/controller.h"
#include "persistence/points_multiplier_controller.h"
#include "support/engine_fixture.h"
#include "support/progression_fixture.h"

namespace wk {
namespace {

// Builds an editor and a game controller in a bare engine and checks that the record chosen by
// currentSkin ends up in the static settings and in the controller. Make fills the editor during
// the build, and the cases read the results straight afterwards without running a frame. Much of
// the target state is static and outlives the engine, so the destructor puts back the values that
// the case without a record expects to find.
class ReskinEditorTest : public test::ProgressionTest {
 protected:
  Engine engine;
  ~ReskinEditorTest() override {
    Constants::maxHealthMult = 1.8f;
    RoomMatchMakerSettings::maxPlayerKills = 8;
    RoomMatchMakerSettings::multiplayerAppId.clear();
  }
  ReskinEditor* Make(ReskinGameType skin, GameController** gcOut = nullptr) {
    ReskinEditor* editor = nullptr;
    // The skin, the records and the controller reference are filled in inside the build callback,
    // so they are in place by the time the build completes and the record is applied.
    engine.Build([&] {
      editor = engine.CreateGameObject("Reskin")->AddComponent<ReskinEditor>();
      editor->currentSkin = skin;
      editor->data = content::VariantRecords();
      GameController* gc = engine.CreateGameObject("GC")->AddComponent<GameController>();
      editor->gameController = Ref<GameController>(gc);
      if (gcOut) *gcOut = gc;
    });
    return editor;
  }
};

TEST_F(ReskinEditorTest, PushesTheChosenRecordIntoEverySubsystemAtCreation) {
  GameController* gc = nullptr;
  ReskinEditor* editor = Make(ReskinGameType::Cinderhollow, &gc);
  const ReskinData& r = content::VariantRecord(ReskinGameType::Cinderhollow);
  ASSERT_EQ(editor->applied()->skin, ReskinGameType::Cinderhollow);
  EXPECT_EQ(Controller::mainCharacter, r.mainCharacterName);
  EXPECT_EQ(Controller::gameTitleMenu, r.gameTitleMenu);
  EXPECT_EQ(Controller::shareMsg, r.sharingMessage);
  EXPECT_EQ(Controller::googlePackageName, r.googlePlayData.bundleId);
  EXPECT_EQ(Controller::appleId, r.iOSData.appId);
  EXPECT_EQ(RoomMatchMakerSettings::maxPlayerKills, r.maxOnlineKills);
  EXPECT_EQ(RoomMatchMakerSettings::multiplayerAppId, r.multiplayerAppId);
  EXPECT_EQ(PointsMultiplierController::timeInMinutesFor2X, r.bonus2XTimeInMinutes);
  // The record holds minutes and the controller's duration is in seconds, so a bonus of 5 minutes
  // would have to arrive as 300.
  EXPECT_FLOAT_EQ(PointsMultiplierController::maxDuration, r.bonus2XTimeInMinutes * 60.0f);
  EXPECT_FLOAT_EQ(Constants::maxHealthMult, r.enemyHealthMult);
  EXPECT_EQ(gc->CurrentSkin, ReskinGameType::Cinderhollow);
  EXPECT_FLOAT_EQ(gc->NewEffectYAddValue, r.newMagicYAddValue);
  EXPECT_FLOAT_EQ(gc->ExtraLightIntensity, r.extraLightIntensity);
  // Only the number of wave groups is compared, and VariantRecordsTest holds that number at 12 for
  // each record.
  EXPECT_EQ(editor->data.back().waveGroups.size(), r.waveGroups.size()) << "the last entry carries the waves too";
}

TEST_F(ReskinEditorTest, ASkinWithoutARecordLeavesEverySubsystemAtItsDefaults) {
  ReskinEditor* editor = nullptr;
  engine.Build([&] {
    editor = engine.CreateGameObject("Reskin")->AddComponent<ReskinEditor>();
    editor->currentSkin = ReskinGameType::Duskwater;
    // The only record belongs to another skin. The editor must not fall back to it: applied()
    // stays null and the defaults remain.
    editor->data = {content::VariantRecord(ReskinGameType::Amberfall)};
  });
  EXPECT_EQ(editor->applied(), nullptr);
  EXPECT_EQ(Controller::mainCharacter, "");
  EXPECT_FLOAT_EQ(Constants::maxHealthMult, 1.8f);
  EXPECT_EQ(RoomMatchMakerSettings::maxPlayerKills, 8);
}

TEST(VariantRecordsTest, EverySkinHasItsOwnCompleteRecord) {
  std::set<std::string> names;
  for (int i = 0; i < kReskinGameTypeCount; ++i) {
    const ReskinData& r = content::VariantRecord(static_cast<ReskinGameType>(i));
    // The record's own skin must agree with the index used to look it up, so reordering the enum
    // or the records on one side alone fails here.
    EXPECT_EQ(static_cast<int>(r.skin), i);
    EXPECT_FALSE(r.mainCharacterName.empty());
    EXPECT_FALSE(r.gameTitleMenu.empty());
    EXPECT_FALSE(r.sharingMessage.empty());
    EXPECT_FALSE(r.multiplayerAppId.empty());
    EXPECT_GT(r.maxOnlineKills, 0);
    EXPECT_GT(r.bonus2XTimeInMinutes, 0);
    EXPECT_EQ(r.waveGroups.size(), 12u);
    names.insert(r.mainCharacterName);
  }
  // A set drops duplicates, so two skins sharing a character name would leave fewer than six
  // entries.
  EXPECT_EQ(names.size(), 6u);
}

}  // namespace
}  // namespace wk
