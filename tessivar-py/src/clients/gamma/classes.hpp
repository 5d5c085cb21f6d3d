#pragma once
#include <memory>

#include "frame/class_pair.hpp"
#include "frame/errors.hpp"
#include "frame/route.hpp"
#include "tessivar_gamma/client.hpp"
#include "types/gamma/records.hpp"

// The Gamma client classes: `Gamma`/`GammaSync` and the nine namespace pairs they
// hand out. Every object holds one handle of the same native client, so all
// requests reached from one client object share its pool, limiter and permits.
namespace tessivar_py::clients::gamma {

struct GammaHandle {
    std::shared_ptr<const tessivar_gamma::client::Gamma> client;
};

extern frame::ClassPair<GammaHandle> gamma;
extern frame::ClassPair<GammaHandle> markets;
extern frame::ClassPair<GammaHandle> events;
extern frame::ClassPair<GammaHandle> series;
extern frame::ClassPair<GammaHandle> tags;
extern frame::ClassPair<GammaHandle> comments;
extern frame::ClassPair<GammaHandle> sports;
extern frame::ClassPair<GammaHandle> search;
extern frame::ClassPair<GammaHandle> user;
extern frame::ClassPair<GammaHandle> health;

// The rows of a Gamma table (see frame/route.hpp): each starts its request on the
// routes `open` takes from the client, and a decoded record, or list of records,
// becomes record objects.
template <class Open>
constexpr auto gamma_routes(Open open) {
    return frame::routes(open, frame::as_python_records);
}

}  // namespace tessivar_py::clients::gamma

// A Gamma error says all in its text: the detail attributes stay None.
template <>
struct tessivar_py::frame::errors::ErrorMapping<tessivar_gamma::error::GammaError>
    : tessivar_py::frame::errors::MappedByText<tessivar_gamma::error::GammaError> {};
