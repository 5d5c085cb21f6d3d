#pragma once
#include <memory>

#include "frame/class_pair.hpp"
#include "frame/errors.hpp"
#include "frame/route.hpp"
#include "tessivar_clob/client.hpp"
#include "types/clob/records.hpp"

// The CLOB client classes and their namespaces, each an awaitable class and its
// blocking twin generated from one method table.
namespace tessivar_py::clients::clob {

// What every CLOB class holds: the one client of its ClobClient object, shared by the
// namespaces it hands out and by every call in progress.
using ClobHandle = std::shared_ptr<const tessivar_clob::Clob>;

extern frame::ClassPair<ClobHandle> client_classes;   // ClobClient, ClobClientSync
extern frame::ClassPair<ClobHandle> markets_classes;  // ClobMarkets, ClobMarketsSync
extern frame::ClassPair<ClobHandle> health_classes;   // ClobHealth, ClobHealthSync

// The rows of a CLOB table (see frame/route.hpp): each starts its request on the
// namespace `open` takes from the client, and a decoded record becomes its record
// object. A conversion's TypeError, renamed after its parameter, takes over that
// error's own cause rather than carrying the error itself.
template <class Open>
constexpr auto clob_routes(Open open) {
    return frame::routes(open, frame::as_python_records).inheriting_cause();
}

}  // namespace tessivar_py::clients::clob

// A CLOB error says all in its text: the detail attributes stay None.
template <>
struct tessivar_py::frame::errors::ErrorMapping<tessivar_clob::error::ClobError>
    : tessivar_py::frame::errors::MappedByText<tessivar_clob::error::ClobError> {};
