#include "multiplayer/message_contract.h"

#include <string>

#include "common/constants.h"

namespace wk {
namespace {

using net::CallEntry;
using net::Delivery;
using net::ObjectScope;
using net::SenderRule;
using net::ValueType;

constexpr ValueType kInt = ValueType::kInt32;
constexpr ValueType kBool = ValueType::kBool;
constexpr ValueType kText = ValueType::kText;
constexpr ValueType kFloat3 = ValueType::kFloat3;

net::ViewKind PlayerCharacterKind() {
  net::ViewKind k;
  k.name = "PlayerCharacter";
  k.transferable = false;
  k.maxPerMember = 1;
  // position (3), rotation (4), "SpeedX", "SpeedY", health, model height.
  k.stream = net::StreamLayout{11, 0};
  k.calls = {
      {"ShowJoinedRoomMessage", {kText}, Delivery::kOthers, SenderRule::kViewOwner},
      {"EnableTransformUpdate", {}, Delivery::kAllViaServerBuffered, SenderRule::kViewOwner},
      {"RespawnPlayer", {}, Delivery::kAllViaServer, SenderRule::kViewOwner},
      {"MakePlayerDie", {kInt, kInt}, Delivery::kAll, SenderRule::kViewOwner},
      {"StartJump", {}, Delivery::kAll, SenderRule::kViewOwner},
      {"StartAttack", {}, Delivery::kAll, SenderRule::kViewOwner},
      // Sent on the victim's view by every client that saw the hit.
      {"DoDamage", {kInt, kInt, kInt}, Delivery::kAllViaServer, SenderRule::kAnyMember},
      {"CallRespawn", {}, Delivery::kAll, SenderRule::kViewOwner},
      // Sent on the killer's view, by the dead player's client for a player kill.
      {"IncrementMyKills", {kInt, kBool}, Delivery::kAll, SenderRule::kAnyMember},
      {"ApplyInvincibility", {kInt}, Delivery::kAll, SenderRule::kViewOwner},
      {"ApplyLightening", {kInt}, Delivery::kAll, SenderRule::kViewOwner},
      {"ApplyFireBall", {kInt}, Delivery::kAll, SenderRule::kViewOwner},
      {"ApplyFrostBall", {kInt}, Delivery::kAll, SenderRule::kViewOwner},
      {"ApplyHealth", {}, Delivery::kAll, SenderRule::kViewOwner},
      {"ApplyMagicPoison", {kInt}, Delivery::kAll, SenderRule::kViewOwner},
      {"ApplyMagicPlasma", {kInt}, Delivery::kAll, SenderRule::kViewOwner},
      {"ApplyMagicSuper", {kInt}, Delivery::kAll, SenderRule::kViewOwner},
      {"StartPlayerDrink", {kBool}, Delivery::kAll, SenderRule::kViewOwner},
      {"EndPlayerDrink", {}, Delivery::kAll, SenderRule::kViewOwner},
      {"StartBurning", {}, Delivery::kAllViaServer, SenderRule::kViewOwner},
      {"EndBurning", {}, Delivery::kAllViaServer, SenderRule::kViewOwner},
      {"StartHighFlying", {}, Delivery::kAll, SenderRule::kViewOwner},
      {"EndHighFlying", {}, Delivery::kAll, SenderRule::kViewOwner},
      // The master briefs a newcomer on every character: kills, then position.
      {"UpdateMyState", {kInt, kFloat3}, Delivery::kOnePlayer, SenderRule::kMasterClient},
  };
  return k;
}

net::ViewKind EnemyKind() {
  net::ViewKind k;
  k.name = "Enemy";
  k.transferable = true;
  k.stream = net::StreamLayout{7, 0};  // position (3), rotation (4)
  k.calls = {
      {"Provoked", {kBool, kInt}, Delivery::kAll, SenderRule::kViewOwner},
      {"Attack", {}, Delivery::kAll, SenderRule::kViewOwner},
      {"BecomeSafe", {}, Delivery::kAll, SenderRule::kViewOwner},
      {"EndAttack", {}, Delivery::kAll, SenderRule::kViewOwner},
      {"ApplyEnemyDamage", {kInt, kInt}, Delivery::kAll, SenderRule::kViewOwner},
      {"RemoveEnemy", {kBool}, Delivery::kAll, SenderRule::kViewOwner},
      {"RemoveForcedEnemy", {}, Delivery::kAll, SenderRule::kViewOwner},
      {"SetEnemyCanBeEaten", {kBool}, Delivery::kAll, SenderRule::kViewOwner},
      // state, health, can be eaten, last provocation forced, provoking view id, eaten.
      {"UpdateStateProperties", {kInt, kInt, kBool, kBool, kInt, kBool}, Delivery::kOnePlayer,
       SenderRule::kMasterClient},
  };
  return k;
}

net::ViewKind FoodKind() {
  net::ViewKind k;
  k.name = "Food";
  k.transferable = true;  // eaten by whoever takes it over first
  return k;
}

net::Contract BuildContract() {
  net::Contract c{std::string(kMultiplayerGameVersion), kMultiplayerMaxPlayers};
  c.SetPublishUserIds(true);
  // Every text the game sends is a user name or a user id.
  c.SetMaxTextBytes(net::kMaxNameBytes);
  int player = c.AddViewKind(PlayerCharacterKind());
  int enemy = c.AddViewKind(EnemyKind());
  int food = c.AddViewKind(FoodKind());
  c.SetSceneViewKind(food);

  // texture index, tattoo index, strength, user name, the owner's user id.
  const std::vector<net::CreationField> playerData = {
      {kInt, false}, {kInt, false}, {kInt, false}, {kText, false}, {kText, true}};
  for (int i = 0; i < kReskinGameTypeCount; ++i) {
    std::string prefix(ReskinGameTypeName(static_cast<ReskinGameType>(i)));
    c.AddResource({prefix + "/Player", false, player, ObjectScope::kPlayer, playerData});
  }
  c.AddResource({"GiantBosses/Giant_", true, enemy, ObjectScope::kRoom, {}});
  c.AddResource({"NormalEnemies/Enemy_", true, enemy, ObjectScope::kRoom, {}});
  c.AddResource({"ClanEnemies/EnemyClan_", true, enemy, ObjectScope::kRoom, {}});
  return c;
}

}  // namespace

const net::Contract& MessageContract() {
  static const net::Contract contract = BuildContract();
  return contract;
}

}  // namespace wk
