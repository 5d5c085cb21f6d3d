#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/client.hpp"
#include "tessivar_core/result.hpp"
#include "tessivar_gamma/api/pending.hpp"
#include "tessivar_gamma/error.hpp"
#include "tessivar_gamma/types/comment.hpp"
#include "tessivar_gamma/types/parent_entity_type.hpp"

namespace tessivar_gamma::api::comments {

using tessivar_core::Result;
using tessivar_core::client::HttpClient;

// GET /comments: a list of comments.
class ListComments : public PendingRequest<ListComments, std::vector<types::Comment>> {
  public:
    explicit ListComments(HttpClient client) : PendingRequest(std::move(client), "/comments") {}

    ListComments& limit(std::uint32_t v) { return append("limit", v); }
    ListComments& offset(std::uint32_t v) { return append("offset", v); }
    ListComments& order(std::string_view v) { return append("order", v); }
    ListComments& ascending(bool v) { return append("ascending", v); }
    // `Unknown` names no kind the exchange knows, so it appends nothing.
    ListComments& parent_entity_type(types::ParentEntityType v) {
        if (const auto text = types::query_value(v)) append("parent_entity_type", *text);
        return *this;
    }
    ListComments& parent_entity_id(std::int64_t v) { return append("parent_entity_id", v); }
    ListComments& get_positions(bool v) { return append("get_positions", v); }
    ListComments& holders_only(bool v) { return append("holders_only", v); }
};

// The comments routes of one client. Every route answers with a list, the lookup of one
// comment id included.
class Comments {
  public:
    explicit Comments(HttpClient client) : client_(std::move(client)) {}

    // GET /comments/{id}.
    Request<std::vector<types::Comment>> get(std::string_view id) const;
    // GET /comments/user_address/{address}.
    Request<std::vector<types::Comment>> by_user(std::string_view address) const;
    ListComments list() const;

  private:
    HttpClient client_;
};

}  // namespace tessivar_gamma::api::comments
