#pragma once
// The typed values that calls and creation data carry. The variant's index is the wire tag, so the
// order of the alternatives is part of the protocol and only ever grows at the end.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/math/vector3.h"

namespace wk::net {

enum class ValueType : uint8_t { kInt32 = 0, kBool = 1, kText = 2, kFloat3 = 3, kFloat = 4, kFloatArray = 5 };
inline constexpr int kValueTypeCount = 6;

using NetValue = std::variant<int32_t, bool, std::string, Vector3, float, std::vector<float>>;
using NetValues = std::vector<NetValue>;

inline ValueType TypeOf(const NetValue& v) { return static_cast<ValueType>(v.index()); }
std::string_view ValueTypeName(ValueType t);

// False when any float the value holds is NaN or infinite.
bool IsFinite(const NetValue& v);

}  // namespace wk::net
