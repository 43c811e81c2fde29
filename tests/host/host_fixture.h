/*
 * Gives host tests a freshly reset hub and a list of what it delivered, each entry stamped with
 * the hub's frame at that moment. The hub is shared by all tests, so it is reset both before and
 * after each one.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/log/log.h"

struct Delivered {
    std::uint64_t frame;
    std::string object, method, argument;
};

// Resets the hub and records every reply it delivers.
class HostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);  // tests read the lines through LogCapture
        hub().Reset();
        hub().SetDeliverer([this](const std::string& o, const std::string& m, const std::string& a) {
            delivered.push_back({hub().Frame(), o, m, a});
            return true;
        });
    }
    // The deliverer captures this fixture, so the hub must let go of it before the fixture is
    // destroyed.
    void TearDown() override { hub().Reset(); }
    static engine::HostHub& hub() { return engine::HostHub::Get(); }
    // Runs frames [from, to] at 1/60 s.
    void RunFrames(std::uint64_t from, std::uint64_t to) {
        for (std::uint64_t f = from; f <= to; ++f) hub().BeginFrame(f, 1.0 / 60.0);
    }
    std::vector<std::string> Arguments() const {
        std::vector<std::string> out;
        for (auto& d : delivered) out.push_back(d.argument);
        return out;
    }
    std::vector<Delivered> delivered;
};
