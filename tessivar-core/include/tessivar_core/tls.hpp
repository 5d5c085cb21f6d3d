#pragma once
#include <string_view>

namespace tessivar_core::tls {

// The PEM bundle of trusted root certificates built into the library; the
// operating system's certificate store is never read.
std::string_view ca_bundle();

}  // namespace tessivar_core::tls
