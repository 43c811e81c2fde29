#pragma once
// Calling methods by name: a component type lists the methods that scene data may name (button handlers,
// animation events, progress-complete handlers), and SendMessage calls them on every component of an
// object that has one of that name. Methods take nothing or one pointer argument (the sender).
//
//   GLOMPER_REGISTER_MESSAGES(MainInitialization, [](auto& m) {
//       m.Method("btnPlayOnClick", &MainInitialization::btnPlayOnClick);   // void(UIItem*) or void()
//   });
#include <functional>
#include <map>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/registry.h"

namespace engine {

class MessageRegistry {
  public:
    using Handler = std::function<void(Component&, Object*)>;
    static MessageRegistry& Get();
    void Add(const std::string& typeName, const std::string& method, Handler h);
    // The handler of a type or of one of its registered bases; null when none.
    const Handler* Find(const std::string& typeName, const std::string& method) const;

  private:
    std::map<std::string, std::map<std::string, Handler>> handlers_;
};

template <typename T>
class MessageBuilder {
  public:
    explicit MessageBuilder(const std::string& type) : type_(type) {}
    template <typename Owner>
    MessageBuilder& Method(const std::string& name, void (Owner::*fn)()) {
        MessageRegistry::Get().Add(type_, name, [fn](Component& c, Object*) { (static_cast<T&>(c).*fn)(); });
        return *this;
    }
    template <typename Owner, typename Arg>
    MessageBuilder& Method(const std::string& name, void (Owner::*fn)(Arg*)) {
        MessageRegistry::Get().Add(
            type_, name, [fn](Component& c, Object* a) { (static_cast<T&>(c).*fn)(dynamic_cast<Arg*>(a)); });
        return *this;
    }

  private:
    std::string type_;
};

// Calls `method` on every live component of `target` that has it. Returns how many were called;
// 0 is logged as a missing receiver.
int SendMessage(SceneObject& target, const std::string& method, Object* sender = nullptr);
// The same on a single component.
bool SendMessageTo(Component& target, const std::string& method, Object* sender = nullptr);

}  // namespace engine

#define GLOMPER_REGISTER_MESSAGES(Type, ...)                          \
    static const bool glomper_messages_##Type [[maybe_unused]] = [] { \
        ::engine::MessageBuilder<Type> b(#Type);                      \
        (__VA_ARGS__)(b);                                             \
        return true;                                                  \
    }()
