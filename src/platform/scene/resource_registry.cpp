/*
 * Stores templates by path, a repeated path replacing the earlier one, and answers null for an
 * unknown path.
 */
#include "platform/scene/resource_registry.h"

namespace wk {

void ResourceRegistry::RegisterTemplate(std::string path, Template t) { templates_[std::move(path)] = std::move(t); }

const Template* ResourceRegistry::FindTemplate(std::string_view path) const {
  auto it = templates_.find(path);
  return it == templates_.end() ? nullptr : &it->second;
}

}  // namespace wk
