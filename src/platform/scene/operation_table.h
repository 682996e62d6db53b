#pragma once
// A per-class table from operation name to member function, so that an operation of a component
// can be scheduled or called by its name ("AskForRespawn", "HideMessageLabel").
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wk {

class Behaviour;

class OperationTable {
 public:
  using Call = std::function<void(Behaviour&)>;

  OperationTable() = default;

  // OperationTable::Of<GameController>({{"HideMessageLabel", &GameController::HideMessageLabel}}, &Base::Table())
  template <typename T>
  static OperationTable Of(std::initializer_list<std::pair<const char*, void (T::*)()>> ops,
                           const OperationTable* base = nullptr) {
    OperationTable table;
    if (base) table.entries_ = base->entries_;
    for (const auto& [name, fn] : ops) {
      auto member = fn;
      table.entries_.push_back({name, [member](Behaviour& b) { (static_cast<T&>(b).*member)(); }});
    }
    return table;
  }

  const Call* Find(std::string_view name) const {
    // Later entries (a derived class) win over earlier ones (its base).
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->first == name) return &it->second;
    }
    return nullptr;
  }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<std::pair<std::string, Call>> entries_;
};

}  // namespace wk
