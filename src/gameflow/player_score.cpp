/*
 * Orders the online score rows and turns them into the numbered text of the list; the text follows
 * the order it is given, so sorting comes first.
 */
#include "gameflow/player_score.h"

#include <algorithm>

namespace wk {

void SortByScore(std::vector<PlayerScore>& scores) {
  // The strict comparison with a stable sort keeps ties in place: A 3, B 5, C 3 becomes B, A, C.
  std::stable_sort(scores.begin(), scores.end(),
                   [](const PlayerScore& a, const PlayerScore& b) { return a.score > b.score; });
}

std::string ScoreListText(const std::vector<PlayerScore>& scores) {
  std::string text;
  for (size_t i = 0; i < scores.size(); ++i) {
    // The rank is the position, so tied players still get different numbers.
    text += std::to_string(i + 1) + ". " + scores[i].playerName + " " + std::to_string(scores[i].score) + " kills\n";
  }
  return text;
}

}  // namespace wk
