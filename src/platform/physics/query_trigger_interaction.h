#pragma once
namespace wk {

// Whether a ray or overlap query reports trigger colliders. Queries ignore triggers unless asked.
enum class QueryTriggerInteraction { kIgnore, kCollide };

}  // namespace wk
