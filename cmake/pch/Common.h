#pragma once

// Headers that most of the project's files include, precompiled once per configuration. Only the
// standard library, the formatting front and the math types: project headers that change often stay
// out, so editing them rebuilds only the files that include them.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "engine/math/Math.h"
