#pragma once
#include <cxxabi.h>

// At exit the interpreter ends the threads that ask for its lock by unwinding
// them (pthread_exit). Every catch-all on such a path lets that unwinding pass
// with `catch (const abi::__forced_unwind&) { throw; }`; as the unwinding carries
// no object, UBSan's null check misreports that clause, so the functions holding
// it are exempt from that one check.
#define TESSIVAR_PASSES_FORCED_UNWIND __attribute__((no_sanitize("null")))
