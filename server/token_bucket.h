#pragma once
// A token bucket: `rate` tokens per second refill up to `burst`; taking more than is there fails
// and takes nothing.
namespace wk::rooms {

class TokenBucket {
 public:
  TokenBucket(double rate, double burst) : rate_(rate), burst_(burst), tokens_(burst) {}

  bool Take(double amount, double now) {
    if (now > last_) {
      tokens_ += (now - last_) * rate_;
      if (tokens_ > burst_) tokens_ = burst_;
      last_ = now;
    }
    if (tokens_ < amount) return false;
    tokens_ -= amount;
    return true;
  }

 private:
  double rate_;
  double burst_;
  double tokens_;
  double last_ = 0;
};

}  // namespace wk::rooms
