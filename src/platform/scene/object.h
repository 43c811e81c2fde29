#pragma once
// Base of everything that lives in a scene, and a weak reference that turns null once the target is gone.
#include <memory>
#include <string>

namespace engine {

class Object {
  public:
    Object() : life_(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False once Destroy was called on it (or its object); it is freed at the end of the frame.
    bool IsAlive() const { return !destroyPending_; }
    std::weak_ptr<char> LifeToken() const { return life_; }

  protected:
    friend class World;
    std::shared_ptr<char> life_;
    bool destroyPending_ = false;
};

// A reference that reads as null after its target was freed, so callers can test it like an optional.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) token_ = p->LifeToken();
    }
    T* get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace engine
