/*
 * Checks a client that asks one of six time endpoints per call and turns the answer into whole
 * seconds. The reading rules are tried directly on text first, then through ParseText, which picks
 * the rule by address, and at last in full requests to the fixture's local server. Failures come
 * back as ordinary results with code 1 and a message naming the address. The shuffled list and the
 * position in it are static, so successive calls move on through the endpoints.
 */
#include "sdk/HttpTimeClient.h"

#include "sdk/NetFixture.h"
#include "support/StepUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

using Z_SDK::HttpTimeClient;
using Parse = HttpTimeClient::RequestParseTime;
using vktest::HttpAnswer;
using vktest::Rule;
using vktest::StepUntil;

namespace {

// One text read by one rule; expected is in seconds, and 0 means that the text could not be read.
struct ParseCase {
    const char* name;
    Rule rule;
    std::string text;
    std::int64_t expected;
};

std::int64_t Apply(Rule rule, const std::string& text) {
    switch (rule) {
    case Rule::JD:
        return Parse::JD_Parse(text);
    case Rule::QQVideo:
        return Parse::QQVideo_Parse(text);
    case Rule::Suning:
        return Parse::Suning_Parse(text);
    case Rule::Taobao:
        return Parse::Taobao_Parse(text);
    case Rule::HK:
        return Parse::HK_Parse(text);
    case Rule::Tindrel:
        return Parse::Tindrel_Parse(text);
    }
    // Reached if no case matches. No row expects -1, so a rule without a case here makes its rows
    // fail instead of passing as unreadable.
    return -1;
}

} // namespace

// Wraps the text in the given number of elements with plain loops. Each level adds 7 characters, 3
// for the opening tag and 4 for the closing one, so 300,000 levels take 2,100,000 characters,
// reserved in one go.
std::string Nested(int levels, const std::string& inner) {
    std::string out;
    out.reserve(static_cast<size_t>(levels) * 7 + inner.size());
    for (int i = 0; i < levels; ++i) {
        out += "<a>";
    }
    out += inner;
    for (int i = 0; i < levels; ++i) {
        out += "</a>";
    }
    return out;
}

TEST(HttpTimeReadingRules, ReadTheirOwnFormatAndGiveZeroForAnythingElse) {
    // A reading is made from the first ten characters, which turns milliseconds into seconds:
    // "1700000000123" gives 1700000000. Fewer than ten characters give 0, and a leading blank uses
    // up one of the ten, so " 170000000" reads as 170000000. The text of nested elements is joined
    // in document order: 17, 000, 0, 00 and 05 make 1700000005.
    const ParseCase cases[] = {
        // A hostile answer nesting far deeper than any stack: read without recursion.
        {"XML: t nesting 300,000 elements", Rule::QQVideo,
         "<root><t>" + Nested(300000, "1700000004") + "</t></root>", 1700000004},
        {"XML: text spread over nested elements", Rule::QQVideo,
         "<root><t>17<b>000<c>0</c>00</b>05</t></root>", 1700000005},
        {"milliseconds number cut to seconds", Rule::JD, R"({"serverTime":1700000000123})", 1700000000},
        {"seconds as a string", Rule::Tindrel, R"({"time":"1700000001"})", 1700000001},
        {"member missing", Rule::Suning, R"({"time":1700000000})", 0},
        {"not JSON", Rule::JD, "<html>busy</html>", 0},
        {"JSON but not an object", Rule::Suning, "[1700000000]", 0},
        {"nested string of milliseconds", Rule::Taobao, R"({"data":{"t":"1700000000999"}})", 1700000000},
        {"data null", Rule::Taobao, R"({"data":null})", 0},
        {"data not an object", Rule::Taobao, R"({"data":"1700000000"})", 0},
        {"XML: s before t", Rule::QQVideo, "<root><s>o</s><t>1700000002</t></root>", 1700000002},
        {"XML: root without t", Rule::QQVideo, "<root><s>o</s></root>", 0},
        {"XML: empty t", Rule::QQVideo, "<root><t></t></root>", 0},
        {"XML: a comment before t", Rule::QQVideo, "<root><!-- x --><t>1700000002</t></root>", 0},
        {"XML: another root", Rule::QQVideo, "<top><t>1700000002</t></top>", 0},
        {"XML: broken", Rule::QQVideo, "<root><t>1700000002</root>", 0},
        {"one-digit name, = and milliseconds", Rule::HK, "0=1700000000456", 1700000000},
        {"text between two =", Rule::HK, "a=1700000003=junk", 1700000003},
        {"no =", Rule::HK, "1700000000456", 0},
        {"nine characters", Rule::Tindrel, R"({"time":170000000})", 0},
        // Past 2038 the first ten digits no longer fit 32 bits; they still read.
        {"beyond 32 bits", Rule::JD, R"({"serverTime":2200000000000})", 2200000000},
        {"ten characters that are no number", Rule::Tindrel, R"({"time":"17000x0000"})", 0},
        {"leading white space within the ten", Rule::Tindrel, R"({"time":" 170000000"})", 170000000},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Apply(c.rule, c.text), c.expected);
    }
}

class HttpTimeClientTest : public vktest::NetFixture {
protected:
    engine::testing::Harness h;

    // One request at a time, each waited for, so results come back in request order.
    std::vector<Z_SDK::ReqTimeResult> RequestInTurn(int count) {
        std::vector<Z_SDK::ReqTimeResult> results;
        for (int i = 0; i < count; ++i) {
            HttpTimeClient::GetHttpTimeAsync(
                [&](Z_SDK::ReqTimeResult r) { results.push_back(std::move(r)); });
            EXPECT_TRUE(StepUntil(h, [&] { return static_cast<int>(results.size()) == i + 1; }));
        }
        return results;
    }
};

TEST_F(HttpTimeClientTest, ChoosesTheRuleByTheEndpointRequested) {
    const std::string base = http.BaseUrl();
    // The number after a= changes from request to request, so the address has to be recognised
    // without knowing it.
    EXPECT_EQ(Parse::ParseText(base + "/cgi-bin/gts/time5a.pr?a=4711", "0=1700000000456"), 1700000000);
    // The same text at an endpoint of another format does not read.
    EXPECT_EQ(Parse::ParseText(base + "/checktime", "0=1700000000456"), 0);
    EXPECT_EQ(Parse::ParseText(base + "/unknown", R"({"time":1700000000})"), 0);
    // Same path and same text as the first check, but with no number after a= the address is not
    // accepted and the reading is 0.
    EXPECT_EQ(Parse::ParseText(base + "/cgi-bin/gts/time5a.pr?a=", "0=1700000000456"), 0);
}

TEST_F(HttpTimeClientTest, EveryFormatServedByPathGivesTheSameSeconds) {
    ServeTime(1712345678);
    auto results = RequestInTurn(6);
    std::set<std::string> paths;
    for (const auto& r : results) {
        SCOPED_TRACE(r.url);
        EXPECT_EQ(r.code, 0) << r.msg;
        EXPECT_EQ(r.reqTime, 1712345678);
        EXPECT_EQ(r.msg, "");
    }
    for (const auto& seen : http.Requests()) {
        paths.insert(seen.path);
    }
    // Six requests on six different paths mean that each endpoint was asked once, so every format
    // has been read.
    EXPECT_EQ(paths.size(), 6u);
}

TEST_F(HttpTimeClientTest, SevenRequestsWalkTheShuffledListOnceAndStartOver) {
    // One request more than there are endpoints, so the last one shows the step back to the start
    // of the list.
    auto results = RequestInTurn(7);
    ASSERT_EQ(HttpTimeClient::sortUrls.size(), 6u);
    std::vector<std::string> fixedOrder;
    for (const auto& e : HttpTimeClient::Endpoints()) {
        fixedOrder.push_back(e.url);
    }
    // The shuffle may change the order but must neither lose nor repeat an endpoint.
    EXPECT_TRUE(std::is_permutation(fixedOrder.begin(), fixedOrder.end(), HttpTimeClient::sortUrls.begin()));
    // Cuts an address before its "{0}" placeholder, which a real request fills with a number.
    // Without a placeholder find gives npos and substr returns the whole address, so both kinds
    // compare by prefix.
    auto stem = [](const std::string& u) { return u.substr(0, u.find("{0}")); };
    for (size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(results[i].url.substr(0, stem(HttpTimeClient::sortUrls[i % 6]).size()),
                  stem(HttpTimeClient::sortUrls[i % 6]));
    }
    // Six requests use up the list and the seventh takes its first entry again, which leaves the
    // position at 1.
    EXPECT_EQ(HttpTimeClient::index, 1);
    // The observatory endpoint's address carries a fresh random number each time.
    std::vector<std::string> hk;
    for (const auto& seen : http.Requests()) {
        if (seen.path == "/cgi-bin/gts/time5a.pr") {
            hk.push_back(seen.target);
        }
    }
    // A full walk visits every endpoint, so this one must have been requested at least once.
    ASSERT_FALSE(hk.empty());
    EXPECT_EQ(hk[0].rfind("/cgi-bin/gts/time5a.pr?a=", 0), 0u);
}

TEST_F(HttpTimeClientTest, FailuresBecomeErrorResultsNamingTheAddress) {
    // The order is shuffled, so every path gets the failing answer; whichever endpoint is asked
    // then fails.
    for (const auto& [rule, path] : vktest::kTimePaths) {
        http.Route(path, HttpAnswer::Status(404, "nope"));
    }
    auto failed = RequestInTurn(1);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].code, 1);
    EXPECT_EQ(failed[0].reqTime, 0);
    const std::string prefix = "==URL [ " + failed[0].url + " ] Request Error! ";
    EXPECT_EQ(failed[0].msg.rfind(prefix, 0), 0u);
    EXPECT_GT(failed[0].msg.size(), prefix.size()); // the HTTP error text follows

    for (const auto& [rule, path] : vktest::kTimePaths) {
        http.Route(path, HttpAnswer::Ok("unreadable"));
    }
    auto unreadable = RequestInTurn(1);
    EXPECT_EQ(unreadable[0].code, 1);
    // The request itself succeeded, so there is no HTTP error text and the message ends right
    // after the prefix, trailing space included.
    EXPECT_EQ(unreadable[0].msg, "==URL [ " + unreadable[0].url + " ] Request Error! ");
}

TEST_F(HttpTimeClientTest, AnOversizedAnswerIsAnErrorNotAMemoryHog) {
    // 9u << 20 is 9,437,184 spaces, 9 MiB. The document is well formed and has a readable t, so
    // its size is the one thing that can make the request fail.
    const std::string huge = "<root><t>1700000002</t>" + std::string(9u << 20, ' ') + "</root>";
    for (const auto& [rule, path] : vktest::kTimePaths) {
        http.Route(path, HttpAnswer::Ok(huge));
    }
    auto results = RequestInTurn(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].code, 1);
    EXPECT_NE(results[0].msg.find("larger than"), std::string::npos) << results[0].msg;
}

TEST_F(HttpTimeClientTest, ASilentEndpointEndsInAnErrorAfterTheTimeOut) {
    HangAll(true);
    // No answer ever comes, so the wait inside ends through the client's own time limit, whose
    // error counts as the result.
    auto results = RequestInTurn(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].code, 1);
    EXPECT_NE(results[0].msg.find("Request timeout"), std::string::npos);
}
