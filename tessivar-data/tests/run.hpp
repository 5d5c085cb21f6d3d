#pragma once
// The shared coroutine runner, under the name the Data API tests use.
#include "tessivar_testing/run.hpp"

namespace test_support {
using test::run;
}  // namespace test_support
