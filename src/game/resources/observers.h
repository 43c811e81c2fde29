#pragma once
// Observers: components that bind a sprite, text or animation on their object once its collection is loaded.
#include <string>

#include "platform/math/vec.h"
#include "platform/scene/registry.h"

class BaseObserver : public engine::Component {
    GLOMPER_COMPONENT(BaseObserver)
public:
    std::string collectionName;
    std::string sortingName;
    int sortingOrder = 0;
    bool isRendered = false;
    engine::Color color = engine::Color::White();
    engine::Vec3 spriteScaleRatio{1, 1, 1};

    virtual void StartEvent() {}
    virtual void AwakeEvent() {}

    void Awake() override { AwakeEvent(); }
    void Start() override { StartEvent(); }
};
