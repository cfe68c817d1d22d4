/*
 * Runs HTTP requests on libcurl's multi interface, without a thread of its own for them. Send
 * passes a request to HttpClient::Start, which configures an easy handle and adds it to the multi
 * handle; Poll, hooked into the engine's Late phase, then drives the transfers. Callbacks running
 * inside Poll fill in the request's headers, body and progress, and FinishWith turns the result
 * into the final state. The client shares ownership of running requests, because libcurl holds raw
 * pointers to them. A handle must leave the multi handle before its Transfer is destroyed.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"
#include "engine/core/Strings.h"
#include "engine/net/CurlApi.h"
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace engine {

// Loads the functions once, on first use. The && chain stops at the first failure, which leaves
// the remaining pointers null, so check ok before calling through them.
const CurlApi& Curl() {
    static const CurlApi api = [] {
        // Static so that the library object outlives this lambda; the function pointers point into
        // it.
        static const SharedLibrary lib({"libcurl.so.4", "libcurl-gnutls.so.4"});
        CurlApi a;
        a.ok = lib.IsOpen() &&
               lib.Load("curl_global_init", a.global_init) &&
               lib.Load("curl_easy_init", a.easy_init) &&
               lib.Load("curl_easy_cleanup", a.easy_cleanup) &&
               lib.Load("curl_easy_setopt", a.easy_setopt) &&
               lib.Load("curl_easy_getinfo", a.easy_getinfo) &&
               lib.Load("curl_easy_strerror", a.easy_strerror) &&
               lib.Load("curl_multi_init", a.multi_init) &&
               lib.Load("curl_multi_cleanup", a.multi_cleanup) &&
               lib.Load("curl_multi_add_handle", a.multi_add_handle) &&
               lib.Load("curl_multi_remove_handle", a.multi_remove_handle) &&
               lib.Load("curl_multi_perform", a.multi_perform) &&
               lib.Load("curl_multi_info_read", a.multi_info_read) &&
               lib.Load("curl_slist_append", a.slist_append) &&
               lib.Load("curl_slist_free_all", a.slist_free_all) &&
               lib.Load("curl_getdate", a.getdate);
        return a;
    }();
    return api;
}

// The libcurl side of one request; exists while the request runs.
struct WebRequest::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::FILE* saveFile = nullptr;
    std::string tempPath;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the header list and the error buffer.
    // It must already be out of the multi handle.
    ~Transfer() {
        if (easy) {
            Curl().easy_cleanup(easy);
        }
        if (headers) {
            Curl().slist_free_all(headers);
        }
    }
};

namespace {

// libcurl's global set-up has to come before its other calls and should happen once, however many
// clients are created.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (Curl().ok) {
            Curl().global_init(CURL_GLOBAL_DEFAULT);
        }
    });
}

// Loopback never goes through a proxy, whatever the environment says; its own exceptions still hold.
const std::string& NoProxyList() {
    static const std::string list = [] {
        std::string l = "localhost,127.0.0.1,::1";
        // Setting CURLOPT_NOPROXY replaces libcurl's own reading of these variables, so their
        // value is appended here. The first non-empty one wins: with no_proxy=.corp the list ends
        // in ",.corp". It is built once, so later changes to the environment go unnoticed.
        for (const char* name : {"no_proxy", "NO_PROXY"}) {
            if (const char* v = std::getenv(name); v && *v) {
                l += std::string(",") + v;
                break;
            }
        }
        return l;
    }();
    return list;
}

// Declared early because Start installs these callbacks, while their bodies need WebRequestAccess,
// which is defined after it.
size_t OnHeaderLine(char* data, size_t size, size_t count, void* user);
size_t OnBody(char* data, size_t size, size_t count, void* user);
int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t);

} // namespace

// ---- WebRequest ----

WebRequest::WebRequest(HttpMethod method, std::string url) : m_method(method), m_url(std::move(url)) {}

// Discards a partial download together with its temporary file.
WebRequest::~WebRequest() {
    if (m_transfer) {
        CloseSaveFile(false);
    }
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(HttpMethod::Get, std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Head(std::string url) {
    return std::make_shared<WebRequest>(HttpMethod::Head, std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto r = std::make_shared<WebRequest>(HttpMethod::Post, std::move(url));
    r->m_requestBody = std::move(body);
    // With an empty type no header is set here, and libcurl falls back to its form-encoded default
    // for posts.
    if (!contentType.empty()) {
        r->SetHeader("Content-Type", contentType);
    }
    return r;
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, const Fields& fields) {
    return Post(std::move(url), EncodeForm(fields), "application/x-www-form-urlencoded");
}

// Percent-encodes UTF-8 byte by byte. The field q with the value "a b&c" becomes q=a+b%26c, as &
// is byte 0x26.
std::string WebRequest::EncodeForm(const Fields& fields) {
    static const char* hex = "0123456789ABCDEF";
    auto encode = [](const std::string& s) {
        std::string out;
        // The unsigned type matters for bytes from 0x80 up: a negative char would be invalid for
        // isalnum and would index outside hex.
        for (unsigned char c : s) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                out += static_cast<char>(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
        return out;
    };
    std::string body;
    for (const auto& [name, value] : fields) {
        // Even a field with an empty name and value adds "=", so the body is non-empty from the
        // second field on.
        if (!body.empty()) {
            body += '&';
        }
        body += encode(name) + "=" + encode(value);
    }
    return body;
}

// Replaces the value when the name matches in any letter case, and keeps the first spelling. The
// Content-Type that Post sets can be overridden this way before sending.
void WebRequest::SetHeader(const std::string& name, const std::string& value) {
    for (auto& [n, v] : m_requestHeaders) {
        if (EqualsIgnoreCase(n, name)) {
            v = value;
            return;
        }
    }
    m_requestHeaders.emplace_back(name, value);
}

// Read in Start, where zero or less sets no limit. A change after Send does not affect the running
// transfer.
void WebRequest::SetTimeout(double seconds) {
    m_timeout = seconds;
}

void WebRequest::SetStallTimeout(double seconds) {
    m_stallTimeout = seconds;
}

// Applies to bodies kept in memory; a download to a file is not measured against it.
void WebRequest::SetMaxBodyBytes(std::size_t bytes) {
    m_maxBodyBytes = bytes;
}

void WebRequest::SetSaveToFile(std::string path) {
    m_savePath = std::move(path);
}

// A success counts as complete even if the size was unknown. Otherwise the result is 0 until a
// total is known, and the ratio is capped because the bytes delivered need not match the announced
// total: 300 of 200 gives 1.
float WebRequest::DownloadProgress() const {
    if (m_state == State::Done && !m_networkError && !IsHttpError()) {
        return 1.f;
    }
    if (m_expected <= 0) {
        return 0.f;
    }
    return std::min(1.f,
                    static_cast<float>(static_cast<double>(m_received) / static_cast<double>(m_expected)));
}

// Returns the first match, so later headers of the same name are not reachable here.
std::optional<std::string> WebRequest::ResponseHeader(const std::string& name) const {
    for (const auto& [n, v] : m_responseHeaders) {
        if (EqualsIgnoreCase(n, name)) {
            return v;
        }
    }
    return std::nullopt;
}

// Works once per object. A failed start leaves the request in Done with a network error, so code
// that waits for Done also sees this case.
bool WebRequest::Send() {
    if (m_state != State::Created) {
        Log::Warning("web request sent twice: " + m_url);
        return false;
    }
    // Yields null when no shared_ptr owns the request. Start needs one to keep the request alive
    // while libcurl points to it.
    std::shared_ptr<WebRequest> self = weak_from_this().lock();
    std::string error;
    if (!self) {
        error = "request not made through WebRequest::Get/Head/Post";
    } else if (!Engine::HasCurrent()) {
        error = "no engine runs requests";
    } else if (Engine::Current().Service<HttpClient>().Start(self, error)) {
        return true;
    }
    m_transfer.reset();
    m_state = State::Done;
    m_networkError = true;
    m_error = error;
    return false;
}

// Does nothing unless the request is running. Remove has to come before FinishAborted, which
// destroys the easy handle.
void WebRequest::Abort() {
    if (m_state != State::Running) {
        return;
    }
    if (Engine::HasCurrent()) {
        if (HttpClient* client = Engine::Current().FindService<HttpClient>()) {
            client->Remove(this);
        }
    }
    FinishAborted();
}

// The network error flag is left alone, so an abort shows in the state and the message.
void WebRequest::FinishAborted() {
    CloseSaveFile(false);
    m_transfer.reset();
    m_state = State::Aborted;
    m_error = "Request aborted";
}

// Ends the temporary file: with keep it is renamed to the target path, otherwise it is deleted. It
// needs saveFile and tempPath, so the finishing methods call it before they reset m_transfer.
void WebRequest::CloseSaveFile(bool keep) {
    if (!m_transfer || !m_transfer->saveFile) {
        return;
    }
    // Buffered data may be written only now, so a full disk can first show up as a failed close.
    // Such a file is not kept.
    bool closed = std::fclose(m_transfer->saveFile) == 0;
    m_transfer->saveFile = nullptr;
    std::error_code ec;
    if (keep && closed) {
        std::filesystem::rename(m_transfer->tempPath, m_savePath, ec);
        if (!ec) {
            return;
        }
    }
    std::filesystem::remove(m_transfer->tempPath, ec);
    // Reached when the close or the rename failed; a finished transfer then turns into a network
    // error.
    if (keep) {
        m_networkError = true;
        m_error = "cannot save the download to " + m_savePath;
    }
}

void WebRequest::FinishWith(long curlCode, const char* detail) {
    CURLcode code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_OK) {
        Curl().easy_getinfo(m_transfer->easy, CURLINFO_RESPONSE_CODE, &m_status);
        // The transfer itself worked, so this is not a network error, and an in-memory body stays
        // readable. A 404 gives "HTTP error 404".
        if (m_status >= 400) {
            m_error = "HTTP error " + std::to_string(m_status);
        }
    } else {
        m_networkError = true;
        m_timedOut = code == CURLE_OPERATION_TIMEDOUT;
        m_error = m_timedOut ? std::string("Request timeout") : std::string(Curl().easy_strerror(code));
        // libcurl sees just a write error when Body refuses data. The flag lets the real cause
        // replace that message, and the partial body is dropped.
        if (m_bodyTooLarge) {
            m_body.clear();
            m_error = "answer larger than " + std::to_string(m_maxBodyBytes) + " bytes";
        } else if (!m_timedOut && detail && *detail) {
            m_error += std::string(": ") + detail;
        }
    }
    // A non-empty error discards the download, so the page sent with an HTTP error does not end up
    // at the save path.
    CloseSaveFile(m_error.empty());
    // detail points into this transfer's error buffer, so the reset must come after its last use.
    m_transfer.reset();
    m_state = State::Done;
}

// ---- HttpClient ----

HttpClient::HttpClient() {
    GlobalInit();
    // Without libcurl this stays null and Start refuses requests with an error.
    m_multi = Curl().ok ? Curl().multi_init() : nullptr;
    if (Engine::HasCurrent()) {
        m_hook = Engine::Current().AddHook(Engine::Phase::Late, [this](float) { Poll(); });
    }
}

HttpClient::~HttpClient() {
    // The hook captures this, so it must not outlive the client.
    if (m_hook && Engine::HasCurrent()) {
        Engine::Current().RemoveHook(m_hook);
    }
    // Order matters for libcurl: take each easy handle out of the multi handle, destroy it through
    // FinishAborted, and clean up the multi handle last.
    auto running = std::move(m_running);
    for (auto& r : running) {
        Curl().multi_remove_handle(static_cast<CURLM*>(m_multi), r->m_transfer->easy);
        r->FinishAborted();
    }
    if (m_multi) {
        Curl().multi_cleanup(static_cast<CURLM*>(m_multi));
    }
}

// On false, error holds the reason and Send records it in the request. The request becomes Running
// only after libcurl has accepted it.
bool HttpClient::Start(const std::shared_ptr<WebRequest>& request, std::string& error) {
    WebRequest& r = *request;
    r.m_transfer = std::make_unique<WebRequest::Transfer>();
    WebRequest::Transfer& t = *r.m_transfer;
    t.easy = m_multi ? Curl().easy_init() : nullptr;
    if (!m_multi || !t.easy) {
        error = "the HTTP library could not start";
        return false;
    }
    if (!r.m_savePath.empty()) {
        std::string dir = Files::DirectoryOf(r.m_savePath);
        if (!dir.empty()) {
            Files::CreateDirectories(dir);
        }
        // The download goes to a neighbouring file, so the target path is not touched until the
        // transfer has succeeded.
        t.tempPath = r.m_savePath + ".download";
        t.saveFile = std::fopen(t.tempPath.c_str(), "wb");
        if (!t.saveFile) {
            error = "cannot write " + t.tempPath;
            return false;
        }
    }
    CURL* e = t.easy;
    Curl().easy_setopt(e, CURLOPT_URL, r.m_url.c_str());
    Curl().easy_setopt(e, CURLOPT_PRIVATE, &r);
    Curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with several
    // threads.
    Curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // An abort (or the exit) during a name lookup leaves the lookup thread to finish on its own
    // instead of waiting for a resolver that cannot be interrupted.
    Curl().easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    Curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects get the same restriction, so an answer cannot lead to another kind of URL.
    Curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    Curl().easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    Curl().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    Curl().easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    Curl().easy_setopt(e, CURLOPT_NOPROXY, NoProxyList().c_str());
    Curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    Curl().easy_setopt(e, CURLOPT_WRITEDATA, &r);
    Curl().easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeaderLine);
    Curl().easy_setopt(e, CURLOPT_HEADERDATA, &r);
    Curl().easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    Curl().easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
    Curl().easy_setopt(e, CURLOPT_XFERINFODATA, &r);
    if (r.m_timeout > 0) {
        // easy_setopt is variadic and converts nothing, hence the explicit long. 2.5 seconds
        // become 2500.
        Curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.m_timeout * 1000.0));
    }
    if (r.m_stallTimeout > 0) {
        // Less than one byte a second for that long (waiting for the answer included) is a stall.
        Curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.m_stallTimeout * 1000.0));
        Curl().easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // This option takes whole seconds, and 0 would switch the check off. A stall timeout of
        // 0.4 gives a connect limit of 400 ms but a low-speed time of 1 second.
        Curl().easy_setopt(e, CURLOPT_LOW_SPEED_TIME, std::max(1L, std::lround(r.m_stallTimeout)));
    }
    switch (r.m_method) {
    case HttpMethod::Get:
        Curl().easy_setopt(e, CURLOPT_HTTPGET, 1L);
        break;
    case HttpMethod::Head:
        Curl().easy_setopt(e, CURLOPT_NOBODY, 1L);
        break;
    case HttpMethod::Post:
        Curl().easy_setopt(e, CURLOPT_POST, 1L);
        // libcurl does not copy these bytes, so m_requestBody must stay unchanged while the
        // request runs.
        Curl().easy_setopt(e, CURLOPT_POSTFIELDS, r.m_requestBody.data());
        // An explicit size lets a body contain zero bytes; otherwise libcurl would stop at the
        // first one.
        Curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.m_requestBody.size()));
        // No "100-continue" round trip: some servers never answer it.
        t.headers = Curl().slist_append(t.headers, "Expect:");
        break;
    }
    for (const auto& [name, value] : r.m_requestHeaders) {
        // A line break would end the header early and turn the rest into another line, and a colon
        // would shift where the name ends.
        if (name.find_first_of(":\r\n") != std::string::npos ||
            value.find_first_of("\r\n") != std::string::npos) {
            Log::Warning("web request header dropped (line breaks or colon in the name): " + name);
            continue;
        }
        // libcurl reads "Name:" with nothing after it as a request to remove that header. The form
        // "Name;" sends it with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        t.headers = Curl().slist_append(t.headers, line.c_str());
    }
    if (t.headers) {
        Curl().easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    }
    if (Curl().multi_add_handle(static_cast<CURLM*>(m_multi), e) != CURLM_OK) {
        error = "the HTTP library refused the request";
        return false;
    }
    r.m_state = WebRequest::State::Running;
    // This reference keeps the request alive even if the caller drops its own.
    m_running.push_back(request);
    return true;
}

// A request that is not in the list is ignored.
void HttpClient::Remove(WebRequest* request) {
    auto it =
        std::find_if(m_running.begin(), m_running.end(), [&](const auto& r) { return r.get() == request; });
    if (it == m_running.end()) {
        return;
    }
    Curl().multi_remove_handle(static_cast<CURLM*>(m_multi), request->m_transfer->easy);
    m_running.erase(it);
}

// Performs the work that is ready without waiting, then collects finished transfers. The callbacks
// run inside multi_perform, on the calling thread.
void HttpClient::Poll() {
    if (m_running.empty()) {
        return;
    }
    CURLM* multi = static_cast<CURLM*>(m_multi);
    int stillRunning = 0;
    Curl().multi_perform(multi, &stillRunning);
    int left = 0;
    while (CURLMsg* msg = Curl().multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) {
            continue;
        }
        // Copied out first, because libcurl invalidates msg once the handle is removed from the
        // multi handle.
        CURL* easy = msg->easy_handle;
        CURLcode result = msg->data.result;
        auto it = std::find_if(m_running.begin(), m_running.end(),
                               [&](const auto& r) { return r->m_transfer && r->m_transfer->easy == easy; });
        if (it == m_running.end()) {
            Curl().multi_remove_handle(multi, easy);
            continue;
        }
        // Holds the request through FinishWith, since erasing the list entry may drop the last
        // other reference.
        std::shared_ptr<WebRequest> r = *it;
        m_running.erase(it);
        Curl().multi_remove_handle(multi, easy);
        r->FinishWith(result, r->m_transfer->errorBuffer);
    }
}

// The libcurl callbacks write into the request's private state through this one friend.
struct WebRequestAccess {
    // Gets one raw line per call. Splitting at the first colon keeps later ones in the value:
    // "Date: 10:20" gives "Date" and "10:20". The blank line that ends the headers matches neither
    // branch.
    static void HeaderLine(WebRequest& r, std::string_view line) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.remove_suffix(1);
        }
        if (StartsWith(line, "HTTP/")) {
            r.m_responseHeaders.clear(); // a new answer: a redirect or an interim status came first
        } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
            r.m_responseHeaders.emplace_back(std::string(Trim(line.substr(0, colon))),
                                             std::string(Trim(line.substr(colon + 1))));
        }
    }
    // A return value other than n makes libcurl stop the transfer.
    static size_t Body(WebRequest& r, const char* data, size_t n) {
        if (r.m_transfer && r.m_transfer->saveFile) {
            if (std::fwrite(data, 1, n, r.m_transfer->saveFile) != n) {
                return 0; // the transfer fails with a write error
            }
        } else {
            // Checked before appending, so a body of exactly the limit passes: with a limit of 10
            // and 6 bytes stored, 4 more fit and 5 do not.
            if (r.m_body.size() + n > r.m_maxBodyBytes) {
                r.m_bodyTooLarge = true;
                return 0; // the transfer fails with a write error
            }
            r.m_body.append(data, n);
        }
        r.m_received += static_cast<std::int64_t>(n);
        return n;
    }
    // The total is 0 while the size is unknown, which DownloadProgress reports as 0.
    static void Progress(WebRequest& r, std::int64_t total) { r.m_expected = total; }
};

namespace {

size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
    WebRequestAccess::HeaderLine(*static_cast<WebRequest*>(user), std::string_view(data, size * count));
    return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    return WebRequestAccess::Body(*static_cast<WebRequest*>(user), data, size * count);
}

int OnProgress(void* user, curl_off_t dlTotal, curl_off_t, curl_off_t, curl_off_t) {
    WebRequestAccess::Progress(*static_cast<WebRequest*>(user), static_cast<std::int64_t>(dlTotal));
    // Zero lets the transfer go on; libcurl would take most other values as a request to abort.
    return 0;
}

} // namespace

} // namespace engine
