# Default base URLs of the exchange's hosts. Packagers set the real hosts;
# the repository only carries placeholders under the reserved .invalid domain.
set(TESSIVAR_GAMMA_URL "https://gamma.exchange.invalid" CACHE STRING "Default Gamma API base URL")
set(TESSIVAR_CLOB_URL "https://clob.exchange.invalid" CACHE STRING "Default CLOB API base URL")
set(TESSIVAR_DATA_URL "https://data.exchange.invalid" CACHE STRING "Default Data API base URL")
set(TESSIVAR_DATA_PNL_URL "https://pnl.exchange.invalid" CACHE STRING "Default Data API profit-and-loss base URL")
set(TESSIVAR_DATA_LEADERBOARD_URL "https://leaderboard.exchange.invalid" CACHE STRING "Default Data API leaderboard base URL")
configure_file("${CMAKE_CURRENT_LIST_DIR}/hosts.cpp.in" "${CMAKE_BINARY_DIR}/generated/hosts.cpp" @ONLY)
