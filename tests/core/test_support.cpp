/*
 * Registers Recorder and binds the JSON field names of scene texts to its members.
 */
#include "test_support.h"

namespace enginetest {
GLOMPER_REGISTER_COMPONENT(Recorder, [](auto& t) {
    t.Field("label", &Recorder::label)
        .Field("target", &Recorder::target)
        .Field("peer", &Recorder::peer)
        .Field("values", &Recorder::values);
});
}  // namespace enginetest
