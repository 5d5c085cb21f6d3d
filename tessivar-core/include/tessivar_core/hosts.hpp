#pragma once
#include <string_view>

// The default base URLs of the exchange's hosts: build settings (the TESSIVAR_*_URL
// cache variables), defined in a source generated at configure time.
namespace tessivar_core::hosts {
extern const std::string_view gamma;
extern const std::string_view clob;
extern const std::string_view data;
extern const std::string_view data_pnl;
extern const std::string_view data_leaderboard;
}  // namespace tessivar_core::hosts
