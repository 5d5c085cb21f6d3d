#pragma once
#include "tessivar_testing/run.hpp"

namespace test_support {

// The shared coroutine runner, under the Data API tests' own namespace.
using test::run;

}  // namespace test_support
