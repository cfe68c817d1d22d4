/*
 * Converts between script text and the Script structure, with helpers that write values in the
 * form the parser reads back. Parse walks the text line by line: header lines fill Script fields
 * through ParseHeader, and other lines become a Step whose kind comes from StepNames and whose
 * arguments ParseStep reads. ParseStep works through LineParser, which takes tokens from a Cursor,
 * fills the Step and leaves a message in a shared error string. The first failure ends the parse,
 * and Parse puts the line number in front of the message. Times are held as whole frames of 1/60
 * s.
 */
#include "engine/replay/ReplayScript.h"

#include "engine/core/Strings.h"

#include <charconv>
#include <cmath>
#include <map>
#include <string_view>

namespace engine::replay {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kDefaultDragSteps = 10;
constexpr double kDefaultWaitForSeconds = 10.0;

// Reads a line token by token; a token is a run without white space, or a "quoted text" with \" and \\.
class Cursor {
public:
    explicit Cursor(std::string_view line) : m_rest(line) {}

    // Nothing returned with `error` untouched means the line has ended; nothing with `error` set
    // means a quote was never closed. Token relies on that difference.
    std::optional<std::string> Next(std::string& error) {
        m_rest = Trim(m_rest);
        if (m_rest.empty()) {
            return std::nullopt;
        }
        // Only a quote at the start of a token opens a quoted text; one further in is an ordinary
        // character.
        if (m_rest.front() == '"') {
            return Quoted(error);
        }
        size_t end = 0;
        while (end < m_rest.size() && m_rest[end] != ' ' && m_rest[end] != '\t') {
            ++end;
        }
        std::string token(m_rest.substr(0, end));
        m_rest.remove_prefix(end);
        return token;
    }

    // The rest of the line as one text: quoted, or as written without the white space around it.
    std::optional<std::string> Rest(std::string& error) {
        m_rest = Trim(m_rest);
        if (!m_rest.empty() && m_rest.front() == '"') {
            auto text = Quoted(error);
            // A quoted text must end the line, so "a" b is refused and not cut short.
            if (text && !AtEnd()) {
                error = "unexpected text after the quoted text";
                return std::nullopt;
            }
            return text;
        }
        std::string text(m_rest);
        // The whole line is used up. With nothing left the result is an empty text, not a missing
        // one, so callers that need text test for empty.
        m_rest = {};
        return text;
    }

    bool AtEnd() { return Trim(m_rest).empty(); }

private:
    // Expects m_rest to start with the opening quote, hence the loop from 1. On success m_rest
    // continues just after the closing quote.
    std::optional<std::string> Quoted(std::string& error) {
        std::string out;
        for (size_t i = 1; i < m_rest.size(); ++i) {
            const char c = m_rest[i];
            if (c == '"') {
                m_rest.remove_prefix(i + 1);
                return out;
            }
            if (c == '\\' && i + 1 < m_rest.size()) {
                const char n = m_rest[++i];
                // \n and \t become a line feed and a tab; any other escaped character stands for
                // itself, which covers \" and \\.
                out += n == 'n' ? '\n' : n == 't' ? '\t' : n;
                continue;
            }
            out += c;
        }
        error = "a quoted text has no closing quote";
        return std::nullopt;
    }

    std::string_view m_rest;
};

std::optional<float> ParseFloat(std::string_view s) {
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number must fill the whole token, so "12px" fails, and from_chars also accepts "inf" and
    // "nan", which the finite test refuses.
    if (s.empty() || ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

// Splits at the first comma: "100,200" is a point, while "1,2,3" fails because "2,3" is not a
// number. No spaces may surround the comma, as they would end the token or fail the number.
std::optional<Vec2> ParsePoint(std::string_view s) {
    const size_t comma = s.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    auto x = ParseFloat(s.substr(0, comma));
    auto y = ParseFloat(s.substr(comma + 1));
    if (!x || !y) {
        return std::nullopt;
    }
    return Vec2{*x, *y};
}

bool LooksNumeric(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '.';
}

std::optional<double> ParseSeconds(std::string_view s) {
    auto v = ParseDouble(s);
    if (!v || !std::isfinite(*v) || *v < 0) {
        return std::nullopt;
    }
    return v;
}

// Parses the words after the step name; false with `error` set on a bad line.
class LineParser {
public:
    LineParser(std::string_view args, Step& step, std::string& error)
        : m_cur(args), m_step(step), m_error(error) {}

    bool Token(std::string& out, const char* what) {
        auto t = m_cur.Next(m_error);
        if (!t) {
            // A message the cursor already set, such as for an unclosed quote, is more exact and
            // is kept.
            if (m_error.empty()) {
                m_error = std::string("missing ") + what;
            }
            return false;
        }
        out = *t;
        return true;
    }

    // A token that parses as a point becomes one, and anything else is a path. A comma alone does
    // not make a point: "panel,left" is a path, since it does not start like a number.
    bool Target(const char* what) {
        std::string t;
        if (!Token(t, what)) {
            return false;
        }
        if (auto p = ParsePoint(t)) {
            m_step.target.point = p;
        } else if (t.find(',') != std::string::npos && LooksNumeric(t[0])) {
            // "12,x" is a mistyped point, not an object named so
            m_error = "'" + t + "' is not a point X,Y";
            return false;
        } else {
            m_step.target.path = t;
        }
        return true;
    }

    bool Path() {
        std::string t;
        if (!Token(t, "an object path")) {
            return false;
        }
        m_step.target.path = t;
        return true;
    }

    bool Seconds(int& frames, const char* what) {
        std::string t;
        if (!Token(t, what)) {
            return false;
        }
        auto s = ParseSeconds(t);
        if (!s) {
            m_error = "'" + t + "' is not a number of seconds";
            return false;
        }
        frames = SecondsToFrames(*s);
        return true;
    }

    // The default applies only when the line has ended; a word that is there must be a valid
    // number of seconds.
    bool OptionalSeconds(int& frames, double byDefault) {
        if (m_cur.AtEnd()) {
            frames = SecondsToFrames(byDefault);
            return true;
        }
        return Seconds(frames, "seconds");
    }

    // `least` is itself allowed: drag legs pass 1, while the frames step passes 0.
    bool Count(int& n, int least, const char* what) {
        std::string t;
        if (!Token(t, what)) {
            return false;
        }
        auto v = ParseInt(t);
        if (!v || *v < least) {
            m_error = "'" + t + "' is not " + what;
            return false;
        }
        n = *v;
        return true;
    }

    // Reads "to X,Y [steps]" until the line ends. "to 10,20 5 to 30,40" gives a leg of 5 steps and
    // one of the default 10.
    bool Legs() {
        while (!m_cur.AtEnd()) {
            std::string word;
            if (!Token(word, "'to'") || word != "to") {
                m_error = "expected 'to X,Y', found '" + word + "'";
                return false;
            }
            std::string at;
            if (!Token(at, "a point X,Y after 'to'")) {
                return false;
            }
            auto p = ParsePoint(at);
            if (!p) {
                m_error = "'" + at + "' is not a point X,Y";
                return false;
            }
            DragLeg leg{*p, kDefaultDragSteps};
            // The step count is optional, so the next word is looked at without being taken; "to"
            // or the end of the line leaves the default in place.
            std::string_view peek = PeekWord();
            if (!peek.empty() && peek != "to") {
                if (!Count(leg.steps, 1, "a number of steps (1 or more)")) {
                    return false;
                }
            }
            m_step.legs.push_back(leg);
        }
        if (m_step.legs.empty()) {
            m_error = "a drag needs 'to X,Y'";
            return false;
        }
        return true;
    }

    bool Rest(std::string& out, bool required, const char* what) {
        auto t = m_cur.Rest(m_error);
        if (!t) {
            return false;
        }
        if (required && t->empty()) {
            m_error = std::string("missing ") + what;
            return false;
        }
        out = *t;
        return true;
    }

    // Called last by steps with a fixed number of arguments, so that a surplus word is an error
    // and not silently dropped.
    bool End() {
        if (!m_cur.AtEnd()) {
            std::string extra = m_cur.Next(m_error).value_or("");
            m_error = "unexpected '" + extra + "'";
            return false;
        }
        return true;
    }

private:
    // Reads from a copy, so m_cur does not move. The returned view points into m_peeked and holds
    // until the next PeekWord.
    std::string_view PeekWord() {
        Cursor copy = m_cur;
        std::string ignored;
        m_peeked = copy.Next(ignored).value_or("");
        return m_peeked;
    }

    Cursor m_cur;
    // The step and the error string belong to the caller and must outlive the parser.
    Step& m_step;
    std::string& m_error;
    std::string m_peeked;
};

// The keys are views of string literals, so they stay valid for the whole run. "wait" and "frames"
// share one kind, and ParseStep tells them apart by name.
const std::map<std::string_view, Step::Kind>& StepNames() {
    static const std::map<std::string_view, Step::Kind> names = {
        {"tap", Step::Kind::Tap},
        {"drag", Step::Kind::Drag},
        {"hold", Step::Kind::Hold},
        {"back", Step::Kind::Back},
        {"type", Step::Kind::Type},
        {"key", Step::Kind::Key},
        {"wait", Step::Kind::Wait},
        {"frames", Step::Kind::Wait},
        {"wait-for", Step::Kind::WaitFor},
        {"expect-active", Step::Kind::ExpectActive},
        {"expect-absent", Step::Kind::ExpectAbsent},
        {"expect-text", Step::Kind::ExpectText},
        {"expect-save", Step::Kind::ExpectSave},
        {"screenshot", Step::Kind::Screenshot},
        {"quit", Step::Kind::Quit},
    };
    return names;
}

// Arguments are read in the order they are written, and && stops at the first failure, so its
// message is the one reported.
bool ParseStep(const std::string& name, LineParser& p, Step& s) {
    using K = Step::Kind;
    switch (s.kind) {
    case K::Tap:
        return p.Target("a path or a point X,Y") && p.End();
    case K::Drag: {
        if (!p.Target("a path or a point X,Y")) {
            return false;
        }
        // Legs runs to the end of the line itself, so no End check follows.
        return p.Legs();
    }
    case K::Hold:
        return p.Target("a path or a point X,Y") && p.Seconds(s.frames, "seconds") && p.End();
    case K::Back:
    case K::Quit:
        return p.End();
    case K::Type:
        return p.Rest(s.text, true, "the text to type");
    case K::Key:
        if (!p.Rest(s.text, true, "a key (backspace or enter)")) {
            return false;
        }
        // An unknown key fails without a message; Parse then reports "bad key step".
        return s.text == "backspace" || s.text == "enter";
    case K::Wait:
        if (name == "frames") {
            return p.Count(s.frames, 0, "a number of frames") && p.End();
        }
        return p.Seconds(s.frames, "seconds") && p.End();
    case K::WaitFor:
        return p.Path() && p.OptionalSeconds(s.frames, kDefaultWaitForSeconds) && p.End();
    case K::ExpectActive:
    case K::ExpectAbsent:
        return p.Path() && p.End();
    case K::ExpectText:
        // The expected text may be empty, so the last argument is not required here, nor for a
        // saved value.
        return p.Path() && p.Rest(s.text, false, "");
    case K::ExpectSave:
        return p.Token(s.text, "a save file") && p.Token(s.key, "a key") && p.Rest(s.value, false, "");
    case K::Screenshot:
        return p.Rest(s.text, true, "a file");
    }
    return false;
}

bool ParseHeader(const std::string& name, Cursor& cur, Script& script, std::string& error) {
    auto value = cur.Next(error);
    // Exactly one value is allowed; a name with a space in it has to be quoted.
    if (!value || !cur.AtEnd()) {
        error = name + " needs one value";
        return false;
    }
    if (name == "seed") {
        auto n = ParseInt64(*value);
        if (!n || *n < 0) {
            error = "seed needs a non-negative integer, got '" + *value + "'";
            return false;
        }
        script.seed = static_cast<std::uint64_t>(*n);
    } else if (name == "lang") {
        script.language = *value;
    } else if (name == "clock") {
        auto n = ParseInt64(*value);
        if (!n || *n < 0) {
            error = "clock needs milliseconds since 1970 (UTC), got '" + *value + "'";
            return false;
        }
        script.clockUtcMs = *n;
    } else {
        // Parse passes only four names, so what remains here is "zone".
        script.timeZone = *value;
    }
    return true;
}

} // namespace

std::string Target::ToString() const {
    return point ? PointText(*point) : path;
}

int SecondsToFrames(double seconds) {
    // Rounds to the nearest frame: 0.5 s is 30 frames, and 0.0167 s, which is 1.002 frames, is 1.
    return static_cast<int>(std::lround(seconds / kFrame));
}

std::string FramesToSeconds(int frames) {
    // Four decimals always read back to the same whole frame count.
    std::string s = FormatFixed(frames * kFrame, 4);
    // Drops trailing zeros, then a bare point: 600 frames go from "10.0000" to "10." to "10". The
    // point stops the loop before it reaches the zeros of the whole part.
    while (s.size() > 1 && s.back() == '0') {
        s.pop_back();
    }
    if (s.back() == '.') {
        s.pop_back();
    }
    return s;
}

std::string PointText(Vec2 p) {
    char buf[64];
    // to_chars writes no terminator but returns the end of what it wrote; the comma goes there and
    // y follows it. Two floats in shortest form fit well within the buffer.
    auto x = std::to_chars(buf, buf + sizeof buf, p.x);
    *x.ptr = ',';
    auto y = std::to_chars(x.ptr + 1, buf + sizeof buf, p.y);
    return std::string(buf, y.ptr);
}

std::string QuoteIfNeeded(const std::string& text) {
    // Quotes are needed where Cursor::Rest would change the text: when it is empty, starts with a
    // quote, holds a line feed or tab, or has white space at its ends. A backslash or inner quote
    // alone needs none, because unquoted text is not unescaped.
    const bool plain = !text.empty() && text.front() != '"' && text.find('\n') == std::string::npos &&
                       text.find('\t') == std::string::npos && Trim(text).size() == text.size();
    if (plain) {
        return text;
    }
    std::string out = "\"";
    for (char c : text) {
        // Mirrors the escapes that Cursor::Quoted undoes.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::optional<Script> Parse(const std::string& text, std::string& error) {
    Script script;
    int lineNo = 0;
    size_t at = 0;
    // With <=, a text ending in a line feed gives one last empty line, which is skipped. After the
    // final line `at` is size + 1, which ends the loop.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string_view raw(text.data() + at, end - at);
        at = end + 1;
        ++lineNo;
        // A UTF-8 byte order mark would otherwise become part of the first word.
        if (lineNo == 1 && StartsWith(raw, "\xEF\xBB\xBF")) {
            raw.remove_prefix(3);
        }
        // Accepts files with Windows line ends.
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
        }
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        Cursor cur(line);
        std::string err;
        const std::string name = cur.Next(err).value_or("");
        if (name == "seed" || name == "lang" || name == "clock" || name == "zone") {
            // Header lines are refused once a step has been read. Before that, a repeated one
            // replaces the earlier value.
            if (!script.steps.empty()) {
                return fail(name + " belongs at the top, before the first step");
            }
            if (!ParseHeader(name, cur, script, err)) {
                return fail(err);
            }
            continue;
        }
        auto kind = StepNames().find(name);
        if (kind == StepNames().end()) {
            return fail("unknown step '" + name + "'");
        }
        Step step;
        step.kind = kind->second;
        step.line = lineNo;
        step.source = std::string(line);
        LineParser p(line.substr(name.size()), step, err);
        if (!ParseStep(name, p, step)) {
            return fail(err.empty() ? "bad " + name + " step" : err);
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

} // namespace engine::replay
