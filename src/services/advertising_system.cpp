/*
 * Forwards each call to the host by method name, with no arguments and no result passed back to
 * the caller.
 */
#include "services/advertising_system.h"

#include "platform/services/host_bridge.h"

namespace wk {

// The host's name differs from this function's; renaming one must not change the other.
void AdvertisingSystem::ADShowNative() { HostBridge::CallActivityMethod("ShowCpAd"); }
void AdvertisingSystem::ShowCpVideoAd() { HostBridge::CallActivityMethod("ShowCpVideoAd"); }
void AdvertisingSystem::ShowAD() { HostBridge::CallActivityMethod("ShowAD"); }
void AdvertisingSystem::ADShowMoreExciting() { HostBridge::CallActivityMethod("ADShowMoreExciting"); }
void AdvertisingSystem::YinSiZhengCe() { HostBridge::CallActivityMethod("YinSiZhengCe"); }

}  // namespace wk
