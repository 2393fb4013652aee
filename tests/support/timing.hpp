#pragma once
// Wall-clock bounds hold in the plain build; under the sanitizers every
// step is several times slower, so bounds are checked only without them.
#include <chrono>

namespace druvo::testing {

inline constexpr bool kWallClockBounds = !DRUVO_SANITIZED;

// How long to wait for something that is bound to happen (a window, a page's
// results, an exit): a limit against hanging, not a bound on speed, so it
// grows under the sanitizers.
template <class Rep, class Period>
constexpr std::chrono::duration<Rep, Period> patience(std::chrono::duration<Rep, Period> limit) {
  return kWallClockBounds ? limit : limit * 3;
}

}  // namespace druvo::testing

// Asserts `elapsed < bound` where wall-clock bounds hold.
#define DRUVO_EXPECT_WITHIN(elapsed, bound)  \
  if (!::druvo::testing::kWallClockBounds) { \
  } else EXPECT_LT(elapsed, bound)
