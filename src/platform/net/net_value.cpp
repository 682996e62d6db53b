/*
 * Names value types for display and tests the floats inside a value, looking at whichever
 * alternative the variant holds.
 */
#include "platform/net/net_value.h"

#include <cmath>

namespace wk::net {

std::string_view ValueTypeName(ValueType t) {
  switch (t) {
    case ValueType::kInt32: return "int32";
    case ValueType::kBool: return "bool";
    case ValueType::kText: return "text";
    case ValueType::kFloat3: return "float3";
    case ValueType::kFloat: return "float";
    case ValueType::kFloatArray: return "float[]";
  }
  return "unknown";
}

bool IsFinite(const NetValue& v) {
  if (const auto* f = std::get_if<float>(&v)) return std::isfinite(*f);
  if (const auto* p = std::get_if<Vector3>(&v)) return p->IsFinite();
  if (const auto* a = std::get_if<std::vector<float>>(&v)) {
    for (float f : *a) {
      if (!std::isfinite(f)) return false;
    }
  }
  // Integers, booleans and text hold no floats and so count as finite, as does an empty float
  // array.
  return true;
}

}  // namespace wk::net
