// Named layers and masks.
#include <gtest/gtest.h>

#include "platform/physics/layer_mask.h"

namespace wk {
namespace {

TEST(LayerMaskTest, BuiltInNamesAndRegisteredOnesMapBothWays) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("TransparentFX"), 1);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  // Names are registered through static calls and outlast a single test, so each test uses its own
  // numbers and its own "Probe" names.
  LayerMask::SetLayerName(20, "Probe20");
  LayerMask::SetLayerName(21, "Probe21");
  EXPECT_EQ(LayerMask::NameToLayer("Probe21"), 21);
  EXPECT_EQ(LayerMask::LayerToName(20), "Probe20");
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  // An unknown name adds no bit, so the result is just bits 20 and 4.
  EXPECT_EQ(LayerMask::GetMask("Probe20", "Water", "NoSuchLayer"), (1 << 20) | (1 << 4));
  EXPECT_EQ(LayerMask::GetMask({"Probe21"}), 1 << 21);
  EXPECT_TRUE(LayerMask{1 << 21}.Contains(21));
  EXPECT_FALSE(LayerMask{1 << 21}.Contains(20));
  // A mask of -1 has all 32 bits set, so only a check of the range can make this false.
  EXPECT_FALSE(LayerMask{-1}.Contains(32));
}

TEST(LayerMaskTest, BadRegistrationsAreRejectedAndChangeNothing) {
  LayerMask::SetLayerName(22, "Probe22");
  EXPECT_THROW(LayerMask::SetLayerName(23, "Probe22"), std::invalid_argument) << "a name names one layer";
  EXPECT_THROW(LayerMask::SetLayerName(32, "Probe32"), std::out_of_range);
  EXPECT_THROW(LayerMask::SetLayerName(-1, "Minus"), std::out_of_range);
  EXPECT_THROW(LayerMask::SetLayerName(23, ""), std::invalid_argument);
  EXPECT_EQ(LayerMask::NameToLayer("Probe22"), 22);
  // Layer 23 was the target of two refused calls, one with a taken name and one with an empty
  // name, and it must still be unnamed.
  EXPECT_EQ(LayerMask::LayerToName(23), "");
  LayerMask::SetLayerName(22, "Probe22");  // naming a layer again with its own name is fine
}

}  // namespace
}  // namespace wk
