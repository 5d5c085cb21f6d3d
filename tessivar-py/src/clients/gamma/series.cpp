// GammaSeries and GammaSeriesSync.
#include "clients/gamma/classes.hpp"

namespace tessivar_py::clients::gamma {
namespace {

using namespace frame;
using namespace tessivar_gamma::api::series;

// The lambda picks the series API off the namespace object's client.
constexpr auto route = gamma_routes([](const GammaHandle& ns) { return ns.client->series(); });

// Each keyword fills the named field of ListSeries or GetSeries. "get" takes its id as text only,
// so get(5) is refused with a TypeError reading "'int' object is not an instance of 'str'".
constexpr auto series_methods = methods<GammaHandle>(
    route("list", &Series::list, keyword<arg::U32>("limit", &ListSeries::limit),
          keyword<arg::U32>("offset", &ListSeries::offset),
          keyword<arg::BoolOnly>("ascending", &ListSeries::ascending),
          keyword<arg::BoolOnly>("closed", &ListSeries::closed),
          keyword<arg::TextList>("slug", &ListSeries::slug),
          keyword<arg::BoolOnly>("include_chat", &ListSeries::include_chat),
          keyword<arg::Text>("recurrence", &ListSeries::recurrence)),
    route("get", &Series::get, positional<arg::Text>("id"),
          keyword<arg::BoolOnly>("include_chat", &GetSeries::include_chat)));

}  // namespace

// constinit: constant-initialised, so the pair is ready before any dynamic initialiser runs.
constinit ClassPair<GammaHandle> series{"GammaSeries", "GammaSeriesSync",
                                        pair_spec<series_methods>()};

}  // namespace tessivar_py::clients::gamma
