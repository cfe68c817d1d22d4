/*
 * Checks the HTTP date parser against a table of texts, each paired with the Unix seconds it must
 * give or with no value.
 */
#include "engine/net/HttpDate.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct DateCase {
    const char* text;
    // Empty where the text must be rejected, which keeps a failure apart from 0, the valid result
    // for the epoch itself.
    std::optional<std::int64_t> unix;
};

TEST(HttpDate, TheThreeHttpFormsAreGmtAndAnythingElseIsNoDate) {
    const DateCase cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", 784111777},  // RFC 1123
        {"Sunday, 06-Nov-94 08:49:37 GMT", 784111777}, // RFC 850
        {"Sun Nov  6 08:49:37 1994", 784111777},       // asctime, no zone: GMT
        {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
        {"Tue, 19 Jan 2038 03:14:08 GMT", 2147483648}, // one past 32 bits
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"not a date", std::nullopt},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::ParseHttpDate(c.text), c.unix);
    }
}

} // namespace
