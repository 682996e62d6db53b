#pragma once
// ENet's global initialisation, shared by every client and server in the process: the first
// holder initialises the library, the last one to go deinitialises it.
namespace wk::net {

class EnetRuntime {
 public:
  EnetRuntime();
  ~EnetRuntime();
  EnetRuntime(const EnetRuntime&) = delete;
  EnetRuntime& operator=(const EnetRuntime&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

}  // namespace wk::net
