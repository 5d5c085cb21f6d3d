/*
 * Defines ClobClient and ClobClientSync. The constructor takes no parameters and builds one public
 * client behind a shared handle, and the markets and health accessors give namespace objects that
 * hold copies of that same handle.
 */
#include <memory>

#include "clients/clob/classes.hpp"

namespace tessivar_py::clients::clob {
namespace {

using namespace frame;

// One new client per object, with the public settings; nothing is configurable.
constexpr auto client_constructor = constructor(params(), []() -> Outcome<ClobHandle> {
    // The client is shared and const, so every namespace and call in progress uses the same one
    // without changing it.
    return std::make_shared<const tessivar_clob::Clob>(tessivar_clob::Clob::public_client());
});

// Copies the shared pointer, so a namespace object keeps the client alive even after the client
// object is gone.
constexpr auto same_client = [](const ClobHandle& clob) { return clob; };

constexpr auto client_methods =
    methods<ClobHandle>(accessor("markets", &markets_classes, same_client),
                        accessor("health", &health_classes, same_client));

}  // namespace

// Registers both Python class names over the one method table and constructor.
constinit ClassPair<ClobHandle> client_classes{"ClobClient", "ClobClientSync",
                                               pair_spec<client_methods, client_constructor>()};

}  // namespace tessivar_py::clients::clob
