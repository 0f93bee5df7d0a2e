#pragma once
// Checked handles. Scene objects and components own a shared "life" record; a Ref keeps a copy of
// it, so it can tell (and say in a log line) that its target is gone instead of dangling.

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace hw {

struct Life {
    std::string name;  // kept after destruction, for the message of a stale use
    bool alive = true;
};

// Thrown by a use of an empty or stale handle; the engine catches it where it calls game code,
// logs one line and carries on with the next callback.
class EmptyRefError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of everything a Ref can name.
class Tracked {
public:
    Tracked() : life_(std::make_shared<Life>()) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { life_->alive = false; }

    const std::shared_ptr<Life>& life() const { return life_; }
    bool alive() const { return life_->alive; }

protected:
    void markDestroyed() { life_->alive = false; }
    void setLifeName(std::string n) { life_->name = std::move(n); }

private:
    std::shared_ptr<Life> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.rawUnchecked()), life_(other.lifeRecord()) {}

    void reset(T* target = nullptr) {
        ptr_ = target;
        life_ = target ? static_cast<const Tracked*>(target)->life() : nullptr;
    }

    // The target, or nullptr when unbound or destroyed.
    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    bool bound() const { return life_ != nullptr; }

    T* operator->() const { return &checked(); }
    T& operator*() const { return checked(); }

    T& checked() const {
        if (T* p = get()) return *p;
        throw EmptyRefError(life_ ? "reference to destroyed '" + life_->name + "'" : "unbound reference");
    }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    T* rawUnchecked() const { return ptr_; }
    const std::shared_ptr<Life>& lifeRecord() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Life> life_;
};

}  // namespace hw
