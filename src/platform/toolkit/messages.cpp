/*
 * Calls component methods by name through one process-wide table of type, then method, to handler.
 * SendMessage visits an object's components, and SendMessageTo looks up each one's type and runs
 * the handler found.
 */
#include "platform/toolkit/messages.h"

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace engine {

MessageRegistry& MessageRegistry::Get() {
    static MessageRegistry r;
    return r;
}

void MessageRegistry::Add(const std::string& type, const std::string& method, Handler h) {
    // Registering the same type and method again replaces the earlier handler.
    handlers_[type][method] = std::move(h);
}

const MessageRegistry::Handler* MessageRegistry::Find(const std::string& type,
                                                      const std::string& method) const {
    std::string t = type;
    // The type's own handler wins over its base's, since the walk starts at the type itself. The
    // bound of 16 ends it even if base names form a loop.
    for (int depth = 0; depth < 16 && !t.empty(); ++depth) {
        if (auto it = handlers_.find(t); it != handlers_.end())
            if (auto m = it->second.find(method); m != it->second.end()) return &m->second;
        const TypeInfo* info = ComponentRegistry::Get().Find(t);
        if (!info) break;
        t = info->baseName;
    }
    return nullptr;
}

bool SendMessageTo(Component& c, const std::string& method, Object* sender) {
    if (!c.IsAlive()) return false;
    const auto* h = MessageRegistry::Get().Find(c.TypeName(), method);
    if (!h) return false;
    (*h)(c, sender);
    return true;
}

int SendMessage(SceneObject& target, const std::string& method, Object* sender) {
    int n = 0;
    // Handlers may add components: walk a snapshot.
    std::vector<Component*> comps;
    for (auto& c : target.components()) comps.push_back(c.get());
    // A handler may destroy the target, so this is tested before each snapshot pointer is used.
    Ref<SceneObject> alive(&target);
    for (Component* c : comps) {
        if (!alive) break;
        if (SendMessageTo(*c, method, sender)) ++n;
    }
    if (n == 0) Log::Warnf("SendMessage {} has no receiver on {}", method, target.name());
    return n;
}

}  // namespace engine
