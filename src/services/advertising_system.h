#pragma once
// AdvertisingSystem: display calls into the phone's host application at fixed moments of the
// menus and the game. Each writes a log line, then calls the host's method of the same purpose by
// name; failures are ignored (on the desktop there is no host).
namespace wk {

class AdvertisingSystem {
 public:
  static void ADShowNative();        // "ShowCpAd"
  static void ShowCpVideoAd();       // "ShowCpVideoAd"
  static void ShowAD();              // "ShowAD"
  static void ADShowMoreExciting();  // "ADShowMoreExciting"
  static void YinSiZhengCe();        // "YinSiZhengCe": the privacy policy
};

}  // namespace wk
