#pragma once
// Wall-clock bounds hold in the plain build; under the sanitizers every
// step is several times slower, so bounds are checked only without them.
namespace druvo::testing {

inline constexpr bool kWallClockBounds = !DRUVO_SANITIZED;

}  // namespace druvo::testing

// Asserts `elapsed < bound` where wall-clock bounds hold.
#define DRUVO_EXPECT_WITHIN(elapsed, bound)                                   \
  if (!::druvo::testing::kWallClockBounds) {                                  \
  } else                                                                      \
    EXPECT_LT(elapsed, bound)
