#pragma once
// Multicast event. Add returns a token; the same callable may be added several times and each
// addition is called. Remove drops exactly the one addition its token names. Raising calls a
// snapshot of the listeners taken when the raise began: a listener added while raising is first
// called by the next raise, and a listener removed while raising (itself or another) is not called
// again, even later in the same raise.
//
// Raising allocates nothing: it walks the listeners that were there when it began, and those
// removed meanwhile stay in place, marked, until the outermost raise ends. The event itself must
// outlive its raise (components are freed only at the end of the frame, so theirs do).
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
    entries_.push_back(std::make_unique<Entry>(Entry{token, std::move(fn), true}));
    ++live_;
    return token;
  }

  // Adds a listener that removes itself after its first call.
  EventToken AddOnce(Listener fn) {
    EventToken token = ++lastToken_;
    auto entry = std::make_unique<Entry>(Entry{token, nullptr, true});
    entry->fn = [this, token, f = std::move(fn)](Args... args) {
      Remove(token);
      f(args...);
    };
    entries_.push_back(std::move(entry));
    ++live_;
    return token;
  }

  // Returns true when the token named a listener that was still added.
  bool Remove(EventToken token) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      Entry& e = *entries_[i];
      if (e.token != token || !e.live) continue;
      Drop(i);
      return true;
    }
    return false;
  }

  void Clear() {
    for (size_t i = entries_.size(); i-- > 0;) {
      if (entries_[i]->live) Drop(i);
    }
  }

  void Raise(Args... args) {
    if (live_ == 0) return;
    ++raising_;
    // Entries live on the heap and none is erased while raising, so each one called stays put
    // even when its listener adds or removes others.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      Entry* e = entries_[i].get();
      if (e->live) e->fn(args...);
    }
    if (--raising_ == 0 && dropped_) {
      std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->live; });
      dropped_ = false;
    }
  }
  void operator()(Args... args) { Raise(args...); }

  size_t size() const { return live_; }
  bool empty() const { return live_ == 0; }

 private:
  struct Entry {
    EventToken token;
    Listener fn;
    bool live;
  };

  void Drop(size_t i) {
    entries_[i]->live = false;
    --live_;
    if (raising_ > 0) {
      dropped_ = true;  // erased once the raise is over: a running listener may be this one
    } else {
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  size_t live_ = 0;
  int raising_ = 0;
  bool dropped_ = false;
  EventToken lastToken_ = 0;
};

}  // namespace wk
