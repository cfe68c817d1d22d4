/*
 * Asks one public time endpoint at a time over HTTP and turns its answer into whole seconds.
 * GetHttpTimeAsync draws a shuffled address list when none exists, then walks it with a shared
 * index. RequestTime fills the random hole in the address and sends the GET; OnAnswer then finds
 * the reading rule by matching the sent address against the endpoint list again, and calls back
 * with a time or an error text. In the parsers 0 means "no usable time", so an unreadable answer
 * ends on the error path.
 */
#include "sdk/HttpTimeClient.h"

#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/net/WebRequest.h"
#include "sdk/HttpRequest.h"
#include "sdk/NetSettings.h"
#include "sdk/SdkNetNames.h"
#include "sdk/Tools.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>

namespace Z_SDK {

std::vector<std::string> HttpTimeClient::sortUrls;
int HttpTimeClient::index = 0;

namespace {

// The order matters: Endpoints pairs row i with entry i of the settings' base list, so moving a
// row here means moving its base too. A new ParseRule also needs a row, since ParseText finds
// rules through this table.
constexpr std::pair<HttpTimeClient::ParseRule, std::string_view> kEndpointPaths[] = {
    {HttpTimeClient::ParseRule::JD, NetNames::kPathJD},
    {HttpTimeClient::ParseRule::QQVideo, NetNames::kPathQQVideo},
    {HttpTimeClient::ParseRule::Suning, NetNames::kPathSuning},
    {HttpTimeClient::ParseRule::Taobao, NetNames::kPathTaobao},
    {HttpTimeClient::ParseRule::HK, NetNames::kPathHK},
    {HttpTimeClient::ParseRule::Tindrel, NetNames::kPathTindrel},
};

// Whether `url` was made from `endpoint` (whose "{0}" stands for any run of digits).
bool MadeFrom(const std::string& url, const std::string& endpoint) {
    size_t hole = endpoint.find(NetNames::kRandomPlaceholder);
    if (hole == std::string::npos) {
        return url == endpoint;
    }
    std::string_view head(endpoint.data(), hole);
    // Cut from a view, not with std::string::substr, whose temporary string would leave the tail
    // dangling.
    std::string_view tail = std::string_view(endpoint).substr(hole + NetNames::kRandomPlaceholder.size());
    // The length test keeps head and tail from overlapping in a short address: "aba" starts with
    // "ab" and ends with "ba" but is too short for "ab{0}ba". It also keeps the subtraction below
    // from wrapping around.
    if (url.size() < head.size() + tail.size() || !engine::StartsWith(url, head) ||
        !engine::EndsWith(url, tail)) {
        return false;
    }
    std::string_view digits =
        std::string_view(url).substr(head.size(), url.size() - head.size() - tail.size());
    // At least one digit is required, so an address whose hole was never filled does not match.
    return !digits.empty() &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A JSON member's value as text: a string's characters, anything else as written.
std::optional<std::string> MemberText(const nlohmann::json& object, const char* name) {
    if (!object.is_object()) {
        return std::nullopt;
    }
    auto it = object.find(name);
    if (it == object.end()) {
        return std::nullopt;
    }
    // Dumping a string would keep its quotes, and the opening one would take up one of the ten
    // characters read later. A number needs the dump: 1700000000123 becomes "1700000000123".
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Reads a time from a top-level member, given as a number or as a string: {"time":1700000000123}
// with the name "time" gives 1700000000. Parsing with exceptions off makes bad JSON a discarded
// value, which becomes 0.
std::int64_t JsonMember(const std::string& text, const char* name) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        return 0;
    }
    auto value = MemberText(doc, name);
    return value ? HttpTimeClient::RequestParseTime::FirstTenDigits(*value) : 0;
}

// The text of every descendant in document order, walked without recursion: the answer comes from
// outside and may nest as deep as it likes.
std::string InnerText(const pugi::xml_node& node) {
    // For <t>17<b>00</b>5</t> the walk visits "17", goes down into b for "00", climbs back and
    // takes "5", giving "17005".
    std::string out;
    pugi::xml_node c = node.first_child();
    while (c && c != node) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            out += c.value();
        }
        if (c.type() == pugi::node_element && c.first_child()) {
            c = c.first_child();
            continue;
        }
        // Climbs until some ancestor has a next sibling. Stopping at `node` itself keeps the walk
        // from running on into the siblings of the starting element.
        while (c && c != node && !c.next_sibling()) {
            c = c.parent();
        }
        if (c && c != node) {
            c = c.next_sibling();
        }
    }
    return out;
}

} // namespace

std::vector<HttpTimeClient::Endpoint> HttpTimeClient::Endpoints() {
    const auto& bases = NetSettings::Current().m_TimeEndpointBases;
    std::vector<Endpoint> list;
    for (size_t i = 0; i < std::size(kEndpointPaths); ++i) {
        // A base list shorter than the table leaves the later rows with a bare path instead of
        // reading past the end of the list.
        std::string base = i < bases.size() ? bases[i] : std::string();
        list.push_back({kEndpointPaths[i].first, base + std::string(kEndpointPaths[i].second)});
    }
    return list;
}

void HttpTimeClient::Reset() {
    sortUrls.clear();
    index = 0;
}

void HttpTimeClient::GetHttpTimeAsync(ReqTimeCallback callback) {
    // An empty list means no order has been drawn. Once drawn, the addresses keep the bases they
    // were built with until Reset, while ParseText builds its list from the current settings.
    if (sortUrls.empty()) {
        std::vector<std::string> fixedOrder;
        for (const Endpoint& e : Endpoints()) {
            fixedOrder.push_back(e.url);
        }
        sortUrls = Tools::RandomSort(fixedOrder);
    }
    RequestParseTime::RequestTimeAsync(sortUrls[static_cast<size_t>(index)], std::move(callback));
    // Wraps at the end of the list: with six addresses, index 5 is followed by (5 + 1) % 6 = 0.
    index = (index + 1) % static_cast<int>(sortUrls.size());
}

void HttpTimeClient::RequestParseTime::RequestTimeAsync(const std::string& url, ReqTimeCallback callback) {
    std::make_shared<RequestParseTime>()->RequestTime(url, std::move(callback));
}

// The object must already be owned by a shared_ptr, as RequestTimeAsync arranges, because
// shared_from_this is called below.
void HttpTimeClient::RequestParseTime::RequestTime(const std::string& url, ReqTimeCallback callback) {
    _action = std::move(callback);
    _url = url;
    // Fills the first hole, the same one at which MadeFrom splits an endpoint. The number also
    // makes repeated requests to one endpoint differ in address as a rule; HttpRequest drops a
    // running GET without a callback when the same URL is requested again.
    if (size_t hole = _url.find(NetNames::kRandomPlaceholder); hole != std::string::npos) {
        _url.replace(hole, NetNames::kRandomPlaceholder.size(),
                     std::to_string(engine::Random::Range(0, 10000)));
    }
    HttpRequest* http = HttpRequest::Instance();
    if (http == nullptr) {
        OnAnswer(false, nullptr); // no scene to run the request in: the caller hears a failure
        return;
    }
    // The handler keeps this request alive until the answer has been read.
    http->Request(
        _url,
        [self = shared_from_this()](bool success, engine::WebRequest* response) {
            self->OnAnswer(success, response);
        },
        NetSettings::Current().m_TimeRequestTimeoutSeconds);
}

void HttpTimeClient::RequestParseTime::OnAnswer(bool success, engine::WebRequest* response) {
    if (success && response) {
        // The answer is read here at once because the response is valid only during this call. The
        // filled-in address is passed on, since it is what identifies the endpoint.
        std::int64_t value = ParseText(_url, response->Text());
        reqTimeStamp = value;
        if (value > 0) {
            if (_action) {
                _action(ReqTimeResult(value, _url));
            }
            return;
        }
    }
    if (_action) {
        // An answer that arrived but could not be read carries no request error, so the message is
        // then just the address between prefix and suffix.
        std::string error = response && !success ? response->Error() : std::string();
        _action(ReqTimeResult(std::string(NetNames::kUrlErrorPrefix) + _url +
                                  std::string(NetNames::kUrlErrorSuffix) + error,
                              _url));
    }
}

std::int64_t HttpTimeClient::RequestParseTime::ParseText(const std::string& url, const std::string& text) {
    // The first endpoint that matches decides the rule. If none does, the 0 below is reported by
    // OnAnswer as a failure.
    for (const Endpoint& e : Endpoints()) {
        if (!MadeFrom(url, e.url)) {
            continue;
        }
        switch (e.rule) {
        case ParseRule::JD:
            return JD_Parse(text);
        case ParseRule::QQVideo:
            return QQVideo_Parse(text);
        case ParseRule::Suning:
            return Suning_Parse(text);
        case ParseRule::Taobao:
            return Taobao_Parse(text);
        case ParseRule::HK:
            return HK_Parse(text);
        case ParseRule::Tindrel:
            return Tindrel_Parse(text);
        }
    }
    return 0;
}

std::int64_t HttpTimeClient::RequestParseTime::FirstTenDigits(std::string_view value) {
    // Milliseconds (13 digits) are cut to seconds this way. Parsed in 64 bits so times past 2038 read.
    if (value.size() < 10) {
        return 0;
    }
    // "1700000000123" is cut to "1700000000" and read as 1700000000; a value already in seconds
    // passes through unchanged.
    return engine::ParseInt64(value.substr(0, 10)).value_or(0);
}

std::int64_t HttpTimeClient::RequestParseTime::JD_Parse(const std::string& text) {
    return JsonMember(text, "serverTime");
}

std::int64_t HttpTimeClient::RequestParseTime::Suning_Parse(const std::string& text) {
    return JsonMember(text, "currentTime");
}

std::int64_t HttpTimeClient::RequestParseTime::Tindrel_Parse(const std::string& text) {
    return JsonMember(text, "time");
}

// The time sits one level down: {"data":{"t":"1700000000123"}} gives 1700000000.
std::int64_t HttpTimeClient::RequestParseTime::Taobao_Parse(const std::string& text) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return 0;
    }
    auto data = doc.find("data");
    if (data == doc.end() || !data->is_object()) {
        return 0;
    }
    auto value = MemberText(*data, "t");
    return value ? FirstTenDigits(*value) : 0;
}

std::int64_t HttpTimeClient::RequestParseTime::QQVideo_Parse(const std::string& text) {
    pugi::xml_document doc;
    // Comments and processing instructions are dropped by default; these flags keep them in the
    // tree so that the element check below can see them.
    if (!doc.load_string(text.c_str(), pugi::parse_default | pugi::parse_comments | pugi::parse_pi)) {
        return 0;
    }
    pugi::xml_node root = doc.child("root");
    if (!root) {
        return 0;
    }
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) {
            return 0; // only elements may stand before "t"
        }
        // The first "t" settles the result, even when it is empty or unreadable; a later one is
        // not tried.
        if (std::string_view(child.name()) == "t") {
            std::string value = InnerText(child);
            return value.empty() ? 0 : FirstTenDigits(value);
        }
    }
    return 0;
}

// Takes the text between the first '=' and the second, or up to the end when there is no second.
// In "a=1700000000123=b" the signs are at 1 and 15, so 15 - 1 - 1 = 13 characters are taken and
// cut to ten.
std::int64_t HttpTimeClient::RequestParseTime::HK_Parse(const std::string& text) {
    size_t first = text.find('=');
    if (first == std::string::npos) {
        return 0;
    }
    size_t next = text.find('=', first + 1);
    return FirstTenDigits(
        std::string_view(text).substr(first + 1, next == std::string::npos ? next : next - first - 1));
}

} // namespace Z_SDK
