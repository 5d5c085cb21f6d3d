#pragma once
#include <memory>

#include "frame/class_pair.hpp"
#include "tessivar_clob/client.hpp"

// The CLOB client classes and their namespaces, each an awaitable class and its
// blocking twin generated from one method table.
namespace tessivar_py::clients::clob {

// What every CLOB class holds: the one client of its ClobClient object, shared by the
// namespaces it hands out and by every call in progress.
using ClobHandle = std::shared_ptr<const tessivar_clob::Clob>;

extern frame::ClassPair<ClobHandle> client_classes;   // ClobClient, ClobClientSync
extern frame::ClassPair<ClobHandle> markets_classes;  // ClobMarkets, ClobMarketsSync
extern frame::ClassPair<ClobHandle> health_classes;   // ClobHealth, ClobHealthSync

}  // namespace tessivar_py::clients::clob
