/*
 * Keeps one process-wide list of layer names, where a name's position is its drawing order and
 * IndexOf turns names into positions.
 */
#include "platform/render/sorting.h"

#include <algorithm>

#include "platform/log/log.h"

namespace engine {
namespace {
const std::vector<std::string> kDefaults = {"Default", "Background", "Parallax", "Middleground", "Platform",
                                            "Object",  "Player",     "Effect",   "Foreground",   "HUD",
                                            "UI",      "Dialog",     "Overlay",  "Transition"};
std::vector<std::string>& List() {
    static std::vector<std::string> l = kDefaults;
    return l;
}
}  // namespace

// Repeated names keep their first place: {"A", "B", "A"} becomes Default, A, B. Indices handed out
// earlier may no longer fit the new list.
void SortingLayers::Define(const std::vector<std::string>& names) {
    auto& l = List();
    l.clear();
    if (std::find(names.begin(), names.end(), "Default") == names.end()) l.push_back("Default");
    for (auto& n : names)
        if (std::find(l.begin(), l.end(), n) == l.end()) l.push_back(n);
}

const std::vector<std::string>& SortingLayers::Names() {
    return List();
}

int SortingLayers::IndexOf(const std::string& name) {
    auto& l = List();
    const std::string& n = name.empty() ? l.front() : name;
    auto it = std::find(l.begin(), l.end(), n);
    if (it != l.end()) return static_cast<int>(it - l.begin());
    Log::Warnf("unknown sorting layer '{}': drawn above the known layers", n);
    // The name now stays in the list, so it warns once: with the 14 defaults it gets index 14, and
    // later calls find it there.
    l.push_back(n);
    return static_cast<int>(l.size()) - 1;
}

void SortingLayers::ResetToDefaults() {
    List() = kDefaults;
}

}  // namespace engine
