#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "frame/class_pair.hpp"
#include "frame/errors.hpp"
#include "frame/send_records.hpp"
#include "frame/task.hpp"
#include "tessivar_core/result.hpp"
#include "tessivar_gamma/client.hpp"
#include "tessivar_gamma/error.hpp"
#include "types/gamma/records.hpp"

// The Gamma client classes: `Gamma`/`GammaSync` and the nine namespace pairs they
// hand out. Every object holds one handle of the same native client, so all
// requests reached from one client object share its pool, limiter and permits.
namespace tessivar_py::clients::gamma {

struct GammaNs {
    std::shared_ptr<const tessivar_gamma::client::Gamma> client;
};

extern frame::ClassPair<GammaNs> gamma;
extern frame::ClassPair<GammaNs> markets;
extern frame::ClassPair<GammaNs> events;
extern frame::ClassPair<GammaNs> series;
extern frame::ClassPair<GammaNs> tags;
extern frame::ClassPair<GammaNs> comments;
extern frame::ClassPair<GammaNs> sports;
extern frame::ClassPair<GammaNs> search;
extern frame::ClassPair<GammaNs> user;
extern frame::ClassPair<GammaNs> health;

// A failed Gamma request as the exception to raise: the class picked from the
// error's text, the six detail attributes None.
inline frame::PyErrValue gamma_error(const tessivar_gamma::error::GammaError& error) {
    return frame::errors::api_exception(error);
}

// Sends a finished request and makes its answer record objects: the body of every
// method that only sets filters. Bodies await their request into a named local first:
// g++ 12 may destroy a temporary of a co_await operand twice.
using frame::send_records;

}  // namespace tessivar_py::clients::gamma
