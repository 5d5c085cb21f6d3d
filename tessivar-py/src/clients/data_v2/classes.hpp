#pragma once
#include <memory>
#include <utility>

#include "clients/data_v2/page.hpp"
#include "clients/data_v2/page_stream.hpp"
#include "frame/class_pair.hpp"
#include "frame/record.hpp"
#include "frame/route.hpp"
#include "tessivar_data/v2/client.hpp"

// The Data API v2 route classes, `v2.DataV2` and `DataV2Sync`, made only by the `v2`
// accessor of a Data API client object. Each object holds one route set on a clone of
// that client's data-host client, so its requests share the client's pool, permits
// and rate limiter.
namespace tessivar_py::clients::data_v2 {

struct V2Ns {
    std::shared_ptr<const tessivar_data::v2::DataV2> routes;
};

extern frame::ClassPair<V2Ns> route_classes;  // DataV2, DataV2Sync

// What a v2 answer becomes: a page a `v2.Page` (its rows objects of their record
// class), a record, list of records or optional record its record objects.
struct V2Answer {
    template <class Row>
    PageValue operator()(tessivar_data::v2::envelope::Page<Row> page) const {
        return page_value(std::move(page));
    }
    template <class T>
    auto operator()(T answer) const -> decltype(frame::to_python_records(std::move(answer))) {
        return frame::to_python_records(std::move(answer));
    }
};

// What a page walk becomes: the page iterator of the method's form.
struct V2Walk {
    template <class Row>
    frame::Ref operator()(frame::Form form, tessivar_data::v2::envelope::PageWalk<Row> walk) const {
        return make_page_iterator(form, PageStream::erase(std::move(walk)));
    }
};

// The rows of the v2 route table (see frame/route.hpp): each request is built whole by
// the call, every argument check included, on the object's route set.
inline constexpr auto v2_routes =
    frame::routes([](const V2Ns& ns) -> const tessivar_data::v2::DataV2& { return *ns.routes; },
                  V2Answer{})
        .built_at_call(V2Walk{});

}  // namespace tessivar_py::clients::data_v2
