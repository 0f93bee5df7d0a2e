/*
 * Turns registered class names into components and types back into names, and has a live component
 * describe its class's operations the first time they are asked for.
 */
#include "platform/factory.hpp"

#include <algorithm>

namespace hw {

std::unique_ptr<Component> Factory::make(const std::string& name) const {
    auto it = makers_.find(name);
    if (it == makers_.end()) return nullptr;
    auto c = it->second();
    c->className_ = name;
    return c;
}

std::string Factory::nameOf(const Component& c) const {
    auto it = names_.find(std::type_index(typeid(c)));
    return it == names_.end() ? std::string() : it->second;
}

std::vector<std::string> Factory::names() const {
    std::vector<std::string> out;
    for (auto& [n, _] : makers_) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

const Schema& Factory::opsOf(Component& c) const {
    auto key = std::type_index(typeid(c));
    auto it = ops_.find(key);
    if (it != ops_.end()) return *it->second;
    // The map owns each schema through a pointer, so a reference handed out earlier stays valid
    // when later classes make the map rehash.
    auto schema = std::make_unique<Schema>(Schema::OpsOnly);
    c.describe(*schema);
    return *(ops_[key] = std::move(schema));
}

}  // namespace hw
