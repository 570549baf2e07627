#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace lw {

// Orders item numbers by their keys as byte strings, ascending or descending; items with
// equal keys keep their order. `stopRequested` is asked every few thousand comparisons;
// when it returns true the ordering is abandoned and the result is false.
bool orderByKeys(std::vector<std::uint32_t>& order, const std::function<std::string_view(std::uint32_t)>& keyOf,
                 bool descending, const std::function<bool()>& stopRequested);

} // namespace lw
