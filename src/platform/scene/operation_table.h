#pragma once
// A per-class table from operation name to member function, so that an operation of a component
// can be scheduled or called by its name ("AskForRespawn", "HideMessageLabel"). Entries may also
// take one argument (an int, a float, a text, or the argument as it comes), for callers that carry
// one, such as animation events.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace wk {

class Behaviour;

// The optional argument of an operation called by name: none, an int, a float or a text.
using OperationArg = std::variant<std::monostate, int, float, std::string>;

class OperationTable {
 public:
  using Call = std::function<void(Behaviour&)>;
  using ArgCall = std::function<void(Behaviour&, const OperationArg&)>;

  OperationTable() = default;

  // OperationTable::Of<GameController>({{"HideMessageLabel", &GameController::HideMessageLabel}}, &Base::Table())
  template <typename T>
  static OperationTable Of(std::initializer_list<std::pair<const char*, void (T::*)()>> ops,
                           const OperationTable* base = nullptr) {
    OperationTable table;
    if (base) {
      table.entries_ = base->entries_;
      table.argEntries_ = base->argEntries_;
    }
    for (const auto& [name, fn] : ops) {
      auto member = fn;
      table.entries_.push_back({name, [member](Behaviour& b) { (static_cast<T&>(b).*member)(); }});
    }
    return table;
  }

  // Adds an entry taking an argument; chain after Of:
  //   OperationTable::Of<Model>({...}).With("Footstep", &Model::Footstep)
  // An int, float or text entry is called only for an argument of exactly that kind; an entry
  // taking `const OperationArg&` is called for any argument, including none.
  template <typename T>
  OperationTable With(const char* name, void (T::*fn)(int)) && {
    return std::move(*this).AddArg<T, int>(name, fn);
  }
  template <typename T>
  OperationTable With(const char* name, void (T::*fn)(float)) && {
    return std::move(*this).AddArg<T, float>(name, fn);
  }
  template <typename T>
  OperationTable With(const char* name, void (T::*fn)(const std::string&)) && {
    return std::move(*this).AddArg<T, std::string>(name, fn);
  }
  template <typename T>
  OperationTable With(const char* name, void (T::*fn)(const OperationArg&)) && {
    argEntries_.push_back({name, kAnyKind, [fn](Behaviour& b, const OperationArg& a) { (static_cast<T&>(b).*fn)(a); }});
    return std::move(*this);
  }

  const Call* Find(std::string_view name) const {
    // Later entries (a derived class) win over earlier ones (its base).
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->first == name) return &it->second;
    }
    return nullptr;
  }
  // The entry taking an argument that accepts `arg` (an exact kind before one taking any).
  const ArgCall* FindWithArg(std::string_view name, const OperationArg& arg) const {
    const ArgCall* any = nullptr;
    for (auto it = argEntries_.rbegin(); it != argEntries_.rend(); ++it) {
      if (it->name != name) continue;
      if (it->kind == arg.index()) return &it->call;
      if (it->kind == kAnyKind && !any) any = &it->call;
    }
    return any;
  }
  bool empty() const { return entries_.empty() && argEntries_.empty(); }

 private:
  static constexpr size_t kAnyKind = std::variant_size_v<OperationArg>;
  struct ArgEntry {
    std::string name;
    size_t kind;  // the OperationArg alternative it takes, or kAnyKind
    ArgCall call;
  };

  template <typename T, typename A, typename Fn>
  OperationTable AddArg(const char* name, Fn fn) && {
    constexpr size_t kind = std::is_same_v<A, int> ? 1 : std::is_same_v<A, float> ? 2 : 3;
    argEntries_.push_back({name, kind, [fn](Behaviour& b, const OperationArg& a) { (static_cast<T&>(b).*fn)(std::get<A>(a)); }});
    return std::move(*this);
  }

  std::vector<std::pair<std::string, Call>> entries_;
  std::vector<ArgEntry> argEntries_;
};

}  // namespace wk
