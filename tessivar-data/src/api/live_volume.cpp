/*
 * Requests /live-volume on a clone of the shared client, with the event id as the id query
 * parameter, and reads the answer as a list of LiveVolume records.
 */
#include "tessivar_data/api/live_volume.hpp"

#include "tessivar_data/api/pending.hpp"

namespace tessivar_data::api::live_volume {

boost::asio::awaitable<Result<std::vector<LiveVolume>, error::DataApiError>> LiveVolumeApi::get(
    std::uint64_t event_id) const {
    Request<std::vector<LiveVolume>> request(client_.clone(), "/live-volume");
    request.query("id", event_id);
    return std::move(request).send();
}

}  // namespace tessivar_data::api::live_volume
