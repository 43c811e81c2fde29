#pragma once
// Sorting layers by name, drawn in list order (first = back). Unknown names are appended on first use
// (with a warning) so a typo draws above everything instead of vanishing.
#include <string>
#include <vector>

namespace engine {

class SortingLayers {
  public:
    // Replaces the list; "Default" is kept first when missing.
    static void Define(const std::vector<std::string>& names);
    static const std::vector<std::string>& Names();
    // Index of a layer; "" means "Default".
    static int IndexOf(const std::string& name);
    static void ResetToDefaults();
};

}  // namespace engine
