#pragma once
// Makes components by class name, for the scene loader and for copies of objects.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/component.hpp"

namespace hw {

class Factory {
public:
    template <class T>
    void add(const std::string& name) {
        makers_[name] = [] { return std::unique_ptr<Component>(new T()); };
        names_[std::type_index(typeid(T))] = name;
    }
    // nullptr for an unknown name.
    std::unique_ptr<Component> make(const std::string& name) const;
    bool knows(const std::string& name) const { return makers_.count(name) != 0; }
    // The registered name of a component's class ("" when it was never registered).
    std::string nameOf(const Component& c) const;
    std::vector<std::string> names() const;

    // The operations a class offers; described once per class and kept.
    const Schema& opsOf(Component& c) const;

private:
    std::unordered_map<std::string, std::function<std::unique_ptr<Component>()>> makers_;
    std::unordered_map<std::type_index, std::string> names_;
    mutable std::unordered_map<std::type_index, std::unique_ptr<Schema>> ops_;
};

}  // namespace hw
