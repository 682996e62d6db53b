#pragma once
// PlayerScore: one row of the online score list (a player's kills in the room), and the list's
// order and text: highest score first, players with equal scores in the order they joined, one
// line "<rank>. <name> <score> kills" each.
#include <string>
#include <vector>

namespace wk {

struct PlayerScore {
  std::string id;  // the player's network id
  std::string playerName;
  int score = 0;  // kills
};

// Highest first; equal scores keep their order.
void SortByScore(std::vector<PlayerScore>& scores);
// "1. B 5 kills\n2. A 3 kills\n" for the rows in their order.
std::string ScoreListText(const std::vector<PlayerScore>& scores);

}  // namespace wk
