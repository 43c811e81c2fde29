#include "game/resources/observers.h"

GLOMPER_REGISTER_COMPONENT(BaseObserver, [](auto& t) {
    t.Field("collectionName", &BaseObserver::collectionName)
        .Field("sortingName", &BaseObserver::sortingName)
        .Field("sortingOrder", &BaseObserver::sortingOrder)
        .Field("isRendered", &BaseObserver::isRendered)
        .Field("color", &BaseObserver::color)
        .Field("spriteScaleRatio", &BaseObserver::spriteScaleRatio);
});
