#pragma once
// Multicast event. Add returns a token; the same callable may be added several times and each
// addition is called. Remove drops exactly the one addition its token names. Raising calls a
// snapshot of the listeners taken when the raise began: a listener added while raising is first
// called by the next raise, and a listener removed while raising (itself or another) is not called
// again, even later in the same raise.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace wk {

using EventToken = uint64_t;

template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  EventToken Add(Listener fn) {
    EventToken token = ++lastToken_;
    entries_.push_back(std::make_shared<Entry>(Entry{token, std::move(fn), true}));
    return token;
  }

  // Adds a listener that removes itself after its first call.
  EventToken AddOnce(Listener fn) {
    EventToken token = ++lastToken_;
    auto entry = std::make_shared<Entry>(Entry{token, nullptr, true});
    entry->fn = [this, token, f = std::move(fn)](Args... args) {
      Remove(token);
      f(args...);
    };
    entries_.push_back(std::move(entry));
    return token;
  }

  // Returns true when the token named a listener that was still added.
  bool Remove(EventToken token) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->token == token) {
        (*it)->live = false;
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }

  void Clear() {
    for (auto& e : entries_) e->live = false;
    entries_.clear();
  }

  void Raise(Args... args) {
    if (entries_.empty()) return;
    std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (auto& e : snapshot) {
      if (e->live) e->fn(args...);
    }
  }
  void operator()(Args... args) { Raise(args...); }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    EventToken token;
    Listener fn;
    bool live;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  EventToken lastToken_ = 0;
};

}  // namespace wk
