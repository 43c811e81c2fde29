#pragma once
// Shared set-up of the fuzz targets: quiet log, a silent native side.
#include "platform/host/host.h"
#include "platform/log/log.h"

inline void QuietServices() {
    engine::Log::SetEcho(false);
    engine::Log::OpenFile("");
    engine::HostHub::Get().Install(nullptr);
}
