#pragma once
// Request builders compared by what they would send: the path and the query pairs.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace test {

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct Built {
    std::string path;
    Pairs pairs;
};

// The path and the pairs, in order, of any request builder.
template <class R>
Built built(const R& request) {
    return {request.path(), Pairs(request.query_pairs().begin(), request.query_pairs().end())};
}

// One row of a table of requests: what a call built, and what it should have.
struct RequestRow {
    const char* call;
    Built got;
    std::string path;
    Pairs pairs;
};

inline void expect_requests(std::span<const RequestRow> rows) {
    for (const auto& row : rows) {
        SCOPED_TRACE(row.call);
        EXPECT_EQ(row.got.path, row.path);
        EXPECT_EQ(row.got.pairs, row.pairs);
    }
}

}  // namespace test
