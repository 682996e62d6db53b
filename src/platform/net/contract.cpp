/*
 * Checks calls, creation data and streamed state against a game's registered tables, returning a
 * NetError and, if asked, a reason in words. AddViewKind and AddResource fill the tables; FindCall
 * and MatchResource then find the entries that CheckArgs and CheckCreationData take. Both of these
 * go through CheckTypes, which stops at the first mismatch. The tables have no lock, so filling
 * them must be over before several threads read them.
 */
#include "platform/net/contract.h"

#include <cmath>
#include <utility>

namespace wk::net {
namespace {

void Say(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

bool IsPositiveDecimal(std::string_view s) {
  // Nine digits at most keep the number within 32 bits: "12" passes, while "0", "07" and a
  // ten-digit number fail.
  if (s.empty() || s.size() > 9 || s[0] == '0') return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

NetError CheckTypes(std::string_view what, const std::vector<ValueType>& expected, const NetValues& got,
                    size_t maxTextBytes, std::string* why) {
  // The sizes must match before the loop, which indexes both lists together. Positions in the
  // reasons count from 1.
  if (got.size() != expected.size()) {
    Say(why, std::string(what) + ": " + std::to_string(got.size()) + " values, expected " +
                 std::to_string(expected.size()));
    return NetError::kBadArguments;
  }
  for (size_t i = 0; i < got.size(); ++i) {
    if (TypeOf(got[i]) != expected[i]) {
      Say(why, std::string(what) + ": value " + std::to_string(i + 1) + " is " +
                   std::string(ValueTypeName(TypeOf(got[i]))) + ", expected " +
                   std::string(ValueTypeName(expected[i])));
      return NetError::kBadArguments;
    }
    if (!IsFinite(got[i])) {
      Say(why, std::string(what) + ": value " + std::to_string(i + 1) + " is not finite");
      return NetError::kNonFinite;
    }
    if (const auto* text = std::get_if<std::string>(&got[i]); text && text->size() > maxTextBytes) {
      Say(why, std::string(what) + ": value " + std::to_string(i + 1) + " is " + std::to_string(text->size()) +
                   " bytes of text, at most " + std::to_string(maxTextBytes));
      return NetError::kTooLarge;
    }
  }
  return NetError::kNone;
}

}  // namespace

Contract::Contract(std::string gameVersion, int roomCapacity)
    : gameVersion_(std::move(gameVersion)), maxPlayers_(roomCapacity) {}

int Contract::AddViewKind(ViewKind kind) {
  std::map<std::string, size_t, std::less<>> index;
  // Maps each call name to its place in `calls`; of two calls with one name the first is kept. The
  // index is built only here, so later edits through mutableKind must leave names and order alone.
  for (size_t i = 0; i < kind.calls.size(); ++i) index.emplace(kind.calls[i].name, i);
  kinds_.push_back(std::move(kind));
  callIndex_.push_back(std::move(index));
  return static_cast<int>(kinds_.size() - 1);
}

void Contract::AddResource(ResourceForm form) { resources_.push_back(std::move(form)); }

const CallEntry* Contract::FindCall(int kind, std::string_view name) const {
  if (kind < 0 || static_cast<size_t>(kind) >= kinds_.size()) return nullptr;
  const auto& index = callIndex_[static_cast<size_t>(kind)];
  // The map's std::less<> lets a string_view be looked up without building a string.
  auto it = index.find(name);
  return it == index.end() ? nullptr : &kinds_[static_cast<size_t>(kind)].calls[it->second];
}

const ResourceForm* Contract::MatchResource(std::string_view path) const {
  for (const ResourceForm& form : resources_) {
    // A path shorter than the prefix gives a shorter piece and fails here, so the next substr
    // can't throw. The first matching form wins, in the order added. With the numbered prefix
    // "item", "item12" matches but "item" and "item012" don't.
    if (path.substr(0, form.prefix.size()) != form.prefix) continue;
    std::string_view rest = path.substr(form.prefix.size());
    if (form.numbered ? IsPositiveDecimal(rest) : rest.empty()) return &form;
  }
  return nullptr;
}

NetError Contract::CheckArgs(const CallEntry& call, const NetValues& args, std::string* why) const {
  return CheckTypes(call.name, call.args, args, maxTextBytes_, why);
}

NetError Contract::CheckCreationData(const ResourceForm& form, const NetValues& data, std::string_view senderUserId,
                                     std::string* why) const {
  std::vector<ValueType> types;
  for (const CreationField& f : form.data) types.push_back(f.type);
  if (NetError e = CheckTypes("creation data of " + form.prefix, types, data, maxTextBytes_, why);
      e != NetError::kNone) {
    // A wrong count or type is renamed for creation data; kNonFinite and kTooLarge pass through
    // unchanged.
    return e == NetError::kBadArguments ? NetError::kBadCreationData : e;
  }
  for (size_t i = 0; i < data.size(); ++i) {
    const auto* text = std::get_if<std::string>(&data[i]);
    // CheckTypes has proved both lists equally long, so form.data[i] exists. A field marked this
    // way but holding no text is refused as well.
    if (form.data[i].isSenderUserId && (!text || *text != senderUserId)) {
      Say(why, "creation data of " + form.prefix + ": value " + std::to_string(i + 1) +
                   " is not the sender's own user id");
      return NetError::kBadCreationData;
    }
  }
  return NetError::kNone;
}

NetError Contract::CheckState(int kindIndex, const ViewState& state, std::string* why) const {
  // kind() does no range check, so kindIndex must come from AddViewKind.
  const ViewKind& k = kind(kindIndex);
  if (!k.stream) {
    Say(why, "views of kind " + k.name + " do not stream");
    return NetError::kBadStreamLayout;
  }
  if (state.floats.size() != k.stream->floats || state.ints.size() != k.stream->ints) {
    Say(why, "stream of " + k.name + ": " + std::to_string(state.floats.size()) + " floats and " +
                 std::to_string(state.ints.size()) + " ints, expected " + std::to_string(k.stream->floats) +
                 " and " + std::to_string(k.stream->ints));
    return NetError::kBadStreamLayout;
  }
  for (float f : state.floats) {
    if (!std::isfinite(f)) {
      Say(why, "stream of " + k.name + " holds a value that is not finite");
      return NetError::kNonFinite;
    }
  }
  return NetError::kNone;
}

}  // namespace wk::net
