// Content checks on the bundles the build ships: they load, the tables hold no repeated id and every
// reference between them resolves, every text id the code shows has its texts, every text row is in all four
// languages with the same placeholders, and the sound bundle has every clip the code plays by value, exactly
// as the generator makes them.
#include "ShellDataSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Strings.h"
#include "engine/render/Fonts.h"
#include "engine/testing/BundleFixtures.h"
#include "shell/ConfigJson.h"
#include "shell/Config_BagData.h"
#include "shell/Config_ChatData.h"
#include "shell/Config_ChatTextData.h"
#include "shell/Config_LanguageData.h"
#include "shell/Config_RoleData.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "shell/LevelManager.h"
#include "shell/SoundName.h"

#include <cctype>
#include <filesystem>
#include <iconv.h>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;

// Runs on the assets folder of the build instead of bundles made for the test. SetUp loads the
// five fixed bundles and stops the test when that logged an unexpected error, so later failures
// are about content and not about loading.
class ShippedContent : public ::testing::Test {
protected:
    void SetUp() override {
        bundles = shelltest::LoadFixedBundles(h);
        ASSERT_TRUE(h.Log().UnexpectedErrors().empty());
    }
    // Each table loaded on its own, so a repeat that a loader tolerates is still seen.
    template <typename T>
    std::unique_ptr<T> Load(const char* table) {
        // Create reports a repeated id through this string. A repeat has to fail the test even
        // when a table is still returned, so the pointer and the string are checked separately.
        std::string duplicate;
        // Made just before Create, so the warnings and errors looked at below are those logged
        // while this one table loads.
        engine::LogRecorder log;
        auto loaded = T::Create(table, &duplicate);
        EXPECT_NE(loaded, nullptr) << table;
        EXPECT_EQ(duplicate, "") << table << " holds this id more than once";
        EXPECT_TRUE(log.Lines(engine::LogLevel::Warning).empty()) << table << ": " << Joined(log);
        EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty()) << table << ": " << Joined(log);
        return loaded;
    }
    static std::string Joined(const engine::LogRecorder& log) {
        std::string all;
        for (const auto& e : log.Entries()) {
            all += e.text + "\n";
        }
        return all;
    }

    engine::testing::Harness h{shelltest::OnAssets(VK_BUILD_ASSETS)};
    AssetBundleManager* bundles = nullptr;
};

TEST_F(ShippedContent, TheFiveBundlesLoad) {
    for (AssetBundleNames name : kAllAssetBundleNames) {
        LoadedAssetBundle* loaded = nullptr;
        // The call fills the pointer through its reference, and the assertion ends the test before
        // an unset one is followed.
        ASSERT_TRUE(bundles->GetLoadedAssetBundle(std::string(AssetBundleNameOf(name)), loaded));
        EXPECT_TRUE(loaded->m_AssetBundle->IsValid()) << AssetBundleNameOf(name);
    }
}

TEST_F(ShippedContent, TheStartUpLoadsEveryTableWithoutAStop) {
    // Set up before the first Init, so the last check covers the errors of both start-up steps.
    engine::LogRecorder log;
    GameDataManager::Init();
    // Asked after each Init, so that a failure shows which of the two steps stopped the start-up
    // and for what reason.
    EXPECT_FALSE(GameDataHooks::IsStartUpStopped()) << GameDataHooks::StartUpStopReason();
    LanguageManager::Instance()->Init();
    EXPECT_FALSE(GameDataHooks::IsStartUpStopped()) << GameDataHooks::StartUpStopReason();
    EXPECT_NE(GameDataManager::ConfigBagData(), nullptr);
    EXPECT_NE(GameDataManager::ConfigChatData(), nullptr);
    EXPECT_NE(GameDataManager::ConfigChatText(), nullptr);
    EXPECT_NE(GameDataManager::ConfigRoleData(), nullptr);
    EXPECT_NE(LanguageManager::Instance()->Data(), nullptr);
    ASSERT_NE(LevelManager::Instance(), nullptr);
    EXPECT_FALSE(LevelManager::Instance()->statisticsLevelData.statisticsLevel.empty());
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty()) << Joined(log);
}

TEST_F(ShippedContent, EveryReferenceBetweenTheTablesResolves) {
    auto texts = Load<Config_LanguageData>("LanguageText");
    auto roles = Load<Config_RoleData>("RoleData");
    auto chats = Load<Config_ChatData>("ChatData");
    auto lines = Load<Config_ChatTextData>("ChatTexts");
    auto bag = Load<Config_BagData>("BagItem");
    // The lookups below go from table to table, so a single one that did not load ends the test
    // here.
    ASSERT_TRUE(texts && roles && chats && lines && bag);
    auto isText = [&](const std::string& id) { return texts->GetLanguageInfoById(id) != nullptr; };

    // Just the two columns the fallback rests on; the other languages are checked on the source
    // tables by the ShippedTexts test.
    for (const LanguageInfo& row : texts->languageText) {
        EXPECT_FALSE(row.Ch.empty()) << row.ID << " has no simplified Chinese";
        EXPECT_FALSE(row.En.empty()) << row.ID << " has no English";
    }
    for (const auto& role : roles->roleData) {
        // These fields may be empty, but a filled one must name a text. The name is held to more:
        // it may not be empty either, as checked after the loop.
        for (const std::string* id : {&role.NameID, &role.Gender, &role.Info, &role.Hint}) {
            EXPECT_TRUE(id->empty() || isText(*id)) << role.ID << " names the missing text " << *id;
        }
        EXPECT_FALSE(role.NameID.empty()) << role.ID;
    }
    for (const auto& line : lines->chatTexts) {
        EXPECT_FALSE(line.ID.empty());
        EXPECT_FALSE(line.Ch.empty() || line.En.empty()) << line.ID << " lacks a language";
        EXPECT_NE(roles->GetRoleInfoById(line.RoleID), nullptr) << line.ID << " is spoken by " << line.RoleID;
        // A value of at most one character counts as "no clip"; from two characters on it has to
        // name one that loads. BreakID is read the same way below.
        if (line.SoundName.size() > 1) {
            EXPECT_NE(AssetBundleManager::GetAudioClip(line.SoundName), nullptr) << line.ID;
        }
    }
    for (const auto& chat : chats->chatData) {
        EXPECT_FALSE(chat.ChatIDS.empty()) << chat.ID << " has no lines";
        for (const std::string& id : chat.ChatIDS) {
            EXPECT_NE(lines->GetChatTextById(id), nullptr) << chat.ID << " plays the missing line " << id;
        }
        EXPECT_TRUE(chat.BreakID.size() <= 1 || chats->GetChatDataInfoById(chat.BreakID)) << chat.ID;
        for (const std::string& answer : chat.OverChoose) {
            // An answer has the form "text:next". For "217:12" the text is "217" and the chat that
            // follows is "12". The colon is asserted because npos + 1 wraps to 0, and the whole
            // answer would then be taken for the next chat.
            const size_t colon = answer.find(':');
            ASSERT_NE(colon, std::string::npos) << chat.ID << ": " << answer;
            const std::string text = answer.substr(0, colon);
            const std::string next = answer.substr(colon + 1);
            // The text of an answer may come from either table, the interface texts or the chat
            // lines.
            EXPECT_TRUE(isText(text) || lines->GetChatTextById(text)) << chat.ID << ": " << answer;
            // A next of "0" names no chat and needs no row; any other value must be found.
            EXPECT_TRUE(next == "0" || chats->GetChatDataInfoById(next)) << chat.ID << ": " << answer;
        }
        for (const std::string& tip : chat.ChooseLeftTipText) {
            EXPECT_TRUE(tip.empty() || isText(tip)) << chat.ID << ": " << tip;
        }
        // The closed list of sections a chat may name; a new section needs its number added here.
        const std::set<int> sections = {-1, 1, 2, 3, 4, 5, 6, 100};
        EXPECT_EQ(sections.count(chat.NegotiateInSection), 1u) << chat.ID;
    }
    for (const auto& item : bag->bagItem) {
        EXPECT_FALSE(item.Name.empty()) << "row " << item.ID;
        // The item's name is a text id, so it has to be found in the language table and not just
        // be filled in.
        EXPECT_TRUE(isText(item.Name)) << item.Name << " has no name to show";
        // ParseInt gives nothing for a value it cannot read, so a type that is not a number fails
        // like one outside 0 to 4.
        std::optional<int> type = engine::ParseInt(item.Type);
        EXPECT_TRUE(type && *type >= 0 && *type <= 4) << item.Name << " has the type " << item.Type;
        for (const std::string& other : item.SecondaryCompound) {
            EXPECT_NE(bag->GetConfig_BagInfo(other), nullptr) << item.Name << " combines with " << other;
        }
        EXPECT_TRUE(item.CompoundName.empty() || bag->GetConfig_BagInfo(item.CompoundName)) << item.Name;
        EXPECT_TRUE(item.ChatId.empty() || chats->GetChatDataInfoById(item.ChatId)) << item.Name;
    }
}

// The quoted text right after `at` (which points at the opening quote); empty when there is none.
std::string QuotedAt(const std::string& text, size_t at) {
    if (at >= text.size() || text[at] != '"') {
        return {};
    }
    // Stops at the first quote, backslash or line end, and accepts the text only if that is a
    // quote. A literal with an escape in it thus gives an empty result, not a piece cut off at the
    // backslash.
    size_t close = text.find_first_of("\"\\\n", at + 1);
    return close == std::string::npos || text[close] != '"' ? std::string()
                                                            : text.substr(at + 1, close - at - 1);
}

// The cast matters for the bytes of UTF-8 text: a negative char handed to isalnum is undefined
// behaviour.
bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Every quoted literal of a text.
void Literals(const std::string& text, std::set<std::string>& out) {
    // Quotes are paired strictly in order, with no notion of escapes or comments, so the text read
    // this way has to keep to plain literals.
    for (size_t at = text.find('"'); at != std::string::npos;) {
        size_t close = text.find('"', at + 1);
        if (close == std::string::npos) {
            break;
        }
        out.insert(text.substr(at + 1, close - at - 1));
        // Goes on behind the closing quote; starting from it would take the gap between two
        // literals for a literal.
        at = text.find('"', close + 1);
    }
}

// The .cpp and .h files of the built code, with their text.
std::vector<std::pair<std::string, std::string>> Sources() {
    std::vector<std::pair<std::string, std::string>> sources;
    // Walks src alone. Names used in tests therefore do not count as references.
    for (const auto& entry : fs::recursive_directory_iterator(VK_SOURCE_DIR "/src")) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) {
            sources.emplace_back(entry.path().string(),
                                 engine::Files::ReadAllText(entry.path().string()).value_or(""));
        }
    }
    return sources;
}

// The fixed names of the sources ("inline constexpr std::string_view kName = "...";"), under
// "Namespace::kName", and under the plain "kName" when no other namespace gives that name another text.
struct NamedTexts {
    // Holds both spellings of a constant, so that Find works with the name just as a call writes
    // it, qualified or not.
    std::map<std::string, std::string> byName;
    [[nodiscard]] const std::string* Find(const std::string& name) const {
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : &it->second;
    }
};

// The identifier that starts at `at`; empty when none does.
std::string IdentifierAt(const std::string& text, size_t at) {
    size_t stop = at;
    while (stop < text.size() && IsIdentifierChar(text[stop])) {
        ++stop;
    }
    return text.substr(at, stop - at);
}

// Reads the sources as text in two passes each: first where namespaces open, then the constants,
// each given the last namespace opened before it. The plain names are gathered over all sources
// and decided at the end, since a clash can come from any file.
NamedTexts CollectNamedTexts(const std::vector<std::pair<std::string, std::string>>& sources) {
    const std::string nsWord = "namespace ";
    const std::string constWord = "constexpr std::string_view ";
    NamedTexts named;
    std::map<std::string, std::set<std::string>> plain;
    for (const auto& [path, text] : sources) {
        std::vector<std::pair<size_t, std::string>> namespaces; // "namespace Name {" by position
        for (size_t at = text.find(nsWord); at != std::string::npos; at = text.find(nsWord, at + 1)) {
            std::string name = IdentifierAt(text, at + nsWord.size());
            size_t brace = text.find_first_not_of(" \t\n", at + nsWord.size() + name.size());
            // Demanding a name and then a brace leaves out "using namespace x;", an alias such as
            // "namespace fs = ...", and a namespace without a name.
            if (!name.empty() && brace != std::string::npos && text[brace] == '{') {
                namespaces.emplace_back(at, std::move(name));
            }
        }
        for (size_t at = text.find(constWord); at != std::string::npos; at = text.find(constWord, at + 1)) {
            const std::string name = IdentifierAt(text, at + constWord.size());
            size_t eq = text.find_first_not_of(" \t\n", at + constWord.size() + name.size());
            // Takes only names of the form kSomething that are followed by an equals sign, so a
            // function or parameter of the same type is passed over.
            if (name.size() < 2 || name[0] != 'k' || eq == std::string::npos || text[eq] != '=') {
                continue;
            }
            size_t quote = text.find_first_not_of(" \t\n", eq + 1);
            // A constant set from something other than a literal has no text that could be read
            // here.
            if (quote == std::string::npos || text[quote] != '"') {
                continue;
            }
            const std::string value = QuotedAt(text, quote);
            std::string ns;
            // The openings stand in ascending order, so the last one before the constant wins:
            // with openings at 10 and 200, a constant at 250 belongs to the second. Closing braces
            // are not tracked.
            for (const auto& [from, nsName] : namespaces) {
                if (from < at) {
                    ns = nsName;
                }
            }
            if (!ns.empty()) {
                named.byName[ns + "::" + name] = value;
            }
            // A set, so the same text given twice counts as one value and does not make the plain
            // name ambiguous.
            plain[name].insert(value);
        }
    }
    for (const auto& [name, values] : plain) {
        // With kTitle as "1" in A and "2" in B, only A::kTitle and B::kTitle can be looked up,
        // since a bare kTitle could mean either.
        if (values.size() == 1) {
            named.byName.emplace(name, *values.begin());
        }
    }
    return named;
}

// Where argument `index` (0 the first) of the call whose arguments start at `at` begins; npos when the call
// has fewer arguments.
size_t ArgumentStart(const std::string& text, size_t at, size_t index) {
    // Counts the brackets opened since the start. For index 1 in Find(a, "x"), "777") the first
    // comma lies at depth 1 and is passed over, the bracket after "x" brings the depth back to 0,
    // and the next comma gives the position just behind it.
    int depth = 0;
    for (size_t i = at; index > 0 && i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Jumps over a literal, so that commas and brackets inside it do not count.
            i = text.find('"', i + 1);
            if (i == std::string::npos) {
                return i;
            }
        } else if (c == '(' || c == '{' || c == '[') {
            ++depth;
        } else if (c == ')' || c == '}' || c == ']') {
            // A closing bracket at depth 0 is the one that ends the call itself, so the argument
            // asked for does not exist.
            if (depth-- == 0) {
                return std::string::npos;
            }
        } else if (c == ',' && depth == 0 && --index == 0) {
            return i + 1;
        }
    }
    // Index 0 never enters the loop and gets the start back; a larger index still left over means
    // the text ended within the call.
    return index == 0 ? at : std::string::npos;
}

// Argument `index` of every call to `name(` when it is a literal or a fixed name, plain or wrapped in
// std::string(...).
void CallArguments(const std::string& text, const std::string& name, const NamedTexts& named,
                   std::set<std::string>& out, size_t index = 0) {
    const std::string opening = name + "(";
    for (size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at + 1)) {
        // Keeps a name from matching the tail of a longer one: "GetText(" also stands inside
        // "CallGetText(". A qualifier before the name is fine, since a colon or dot is no
        // identifier character.
        if (at > 0 && IsIdentifierChar(text[at - 1])) {
            continue;
        }
        size_t arg = ArgumentStart(text, at + opening.size(), index);
        arg = arg == std::string::npos ? arg : text.find_first_not_of(" \t\n", arg);
        if (arg == std::string::npos) {
            continue;
        }
        // Steps over the 12 characters of the wrapper, so what follows is read like a bare
        // argument.
        if (text.compare(arg, 12, "std::string(") == 0) {
            arg += 12;
        }
        if (std::string literal = QuotedAt(text, arg); !literal.empty()) {
            out.insert(literal);
            continue;
        }
        // Colons are taken along, so a qualified name such as UiNames::kGuideBreakTextId is looked
        // up whole. A local variable normally finds no entry and adds nothing, because its value
        // cannot be known from the text.
        size_t stop = arg;
        while (stop < text.size() && (IsIdentifierChar(text[stop]) || text[stop] == ':')) {
            ++stop;
        }
        if (const std::string* value = named.Find(text.substr(arg, stop - arg)); value && !value->empty()) {
            out.insert(*value);
        }
    }
}

// The values of a JSON member `key` wherever it stands in a text.
void MemberValues(const std::string& text, const std::string& key, std::set<std::string>& out) {
    // With its quotes the key matches as a whole name only: textId is not found inside "m_textId".
    // Searching the text spares walking the tree, so the depth at which the member stands does not
    // matter.
    const std::string quoted = "\"" + key + "\"";
    for (size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1)) {
        size_t colon = text.find_first_not_of(" \t\n", at + quoted.size());
        // The colon tells a member from a string value that happens to equal the key.
        if (colon == std::string::npos || text[colon] != ':') {
            continue;
        }
        size_t value = text.find_first_not_of(" \t\n", colon + 1);
        std::string id = value == std::string::npos ? std::string() : QuotedAt(text, value);
        // An empty value, or one that is not a string, refers to nothing and is left out.
        if (!id.empty()) {
            out.insert(id);
        }
    }
}

// The values that the shipped templates give to the members `keys`.
void TemplateValues(std::initializer_list<const char*> keys, std::set<std::string>& out) {
    // Covers the whole assets folder, so each JSON file below it is searched, not just the
    // prefabs.
    for (const auto& entry : fs::recursive_directory_iterator(VK_SOURCE_DIR "/assets")) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            const std::string text = engine::Files::ReadAllText(entry.path().string()).value_or("");
            for (const char* key : keys) {
                MemberValues(text, key, out);
            }
        }
    }
}

// Text ids as the code names them: every literal of shell/TextIds.h, every fixed name that ends in
// "TextId" (log lines aside), the literals and fixed names given to the calls that show texts anywhere in the
// sources, and the ids that templates give their text components.
std::set<std::string> ReferencedTextIds() {
    std::set<std::string> ids;
    Literals(engine::Files::ReadAllText(VK_SOURCE_DIR "/src/shell/TextIds.h").value_or(""), ids);
    // An unreadable file turns into an empty text, and the test would then pass without having
    // looked at its ids.
    EXPECT_FALSE(ids.empty()) << "TextIds.h was not read";
    const auto sources = Sources();
    const NamedTexts named = CollectNamedTexts(sources);
    for (const auto& [name, value] : named.byName) {
        // The first half catches a plain name that starts with kLog, the second a qualified one,
        // where the namespace comes first.
        const bool logLine = name.rfind("kLog", 0) == 0 || name.find("::kLog") != std::string::npos;
        // The length is checked first because size() - 6 would wrap around for a shorter name.
        // "UiNames::kGuideBreakTextId" passes, while a name that is nothing but "TextId" does not.
        if (!logLine && name.size() > 6 && name.compare(name.size() - 6, 6, "TextId") == 0) {
            ids.insert(value);
        }
    }
    for (const auto& [path, text] : sources) {
        // Calls are found by these names alone, so a new function that shows a text by its id has
        // to be added here before its ids are checked.
        for (const char* call : {"GetText", "CallGetText", "GetLanguageText", "GetLanguageTextEscape",
                                 "ToLanguage", "ShowTop", "ShowTopTip", "ShowTopTipOnce", "ShowGameText"}) {
            CallArguments(text, call, named, ids);
        }
        CallArguments(text, "Extension::SetText", named, ids, 1); // (text element, text id)
    }
    TemplateValues({"textId", "m_TextId", "m_LanguageKey"}, ids);
    return ids;
}

// Clip names as the code plays them: literals and fixed names given to the calls that play by name,
// and the sounds that templates name.
std::set<std::string> ReferencedClipNames() {
    std::set<std::string> names;
    const auto sources = Sources();
    const NamedTexts named = CollectNamedTexts(sources);
    for (const auto& [path, text] : sources) {
        // PlayEffectNoSuccession needs its own entry: the search includes the opening bracket, so
        // "PlayEffect(" does not match it. Effect is listed with its class, so other functions of
        // that name are not taken for it.
        for (const char* call : {"PlayEffect", "PlayEffectNoSuccession", "PlayBGM", "SoundManager::Effect"}) {
            CallArguments(text, call, named, names);
        }
    }
    TemplateValues({"SoundName", "OpenWindowSoundName", "CloseWindowSoundName", "OpenSoundName"}, names);
    return names;
}

TEST_F(ShippedContent, EveryTextIdTheCodeShowsHasItsTexts) {
    auto texts = Load<Config_LanguageData>("LanguageText");
    ASSERT_TRUE(texts);
    const std::set<std::string> ids = ReferencedTextIds();
    // Guards the scan itself. If it found too little, the loop below would have nothing to
    // complain about and the test would pass for the wrong reason.
    for (const char* known : {"535", "217", "131", "Tips1005", "129", "SYS1074"}) {
        EXPECT_EQ(ids.count(known), 1u) << known << " should be among the ids the scan finds";
    }
    {
        // The scan reads calls the way code writes them.
        NamedTexts named;
        named.byName["UiNames::kGuideBreakTextId"] = "129";
        std::set<std::string> found;
        // Three calls, two results: "777" is found behind a nested call with a comma and a literal
        // of its own, "129" through the wrapper and the constant, and the call with one argument
        // adds nothing.
        const std::string code = R"(Extension::SetText(Find(a, "x"), "777"); Extension::SetText(t, )"
                                 R"(std::string(UiNames::kGuideBreakTextId)); Extension::SetText(t);)";
        CallArguments(code, "Extension::SetText", named, found, 1);
        EXPECT_EQ(found, (std::set<std::string>{"129", "777"}));
    }
    for (const std::string& id : ids) {
        const LanguageInfo* row = texts->GetLanguageInfoById(id);
        EXPECT_NE(row, nullptr) << "no text for the id " << id;
        // Goes on to the next id, so one run reports all ids without a row instead of ending at
        // the first.
        if (!row) {
            continue;
        }
        EXPECT_FALSE(row->En.empty()) << id;
        EXPECT_FALSE(row->Ch.empty()) << id;
    }
    EXPECT_NE(texts->GetLanguageInfoById("630")->En.find("[num]"), std::string::npos)
        << "the clue price goes into the text";
}

// The four columns of a text row, Chinese first: the others are checked against it.
constexpr const char* kLanguageColumns[] = {"Ch", "En", "Ja", "Ch_TW"};

// Whether `inner` can stand between `open` and its closing bracket as something the game reads: a word in
// "[num]", digits in "{0}", anything but another '<' in a tag like "<color=#FF0000>".
bool IsPlaceholderBody(char open, const std::string& inner) {
    // Empty brackets are ordinary text and no placeholder.
    if (inner.empty()) {
        return false;
    }
    for (char c : inner) {
        // The opening character picks the rule. "[num]" passes but "[a b]" fails on the space, and
        // "{0}" passes but "{name}" fails on its first letter.
        const bool fits = open == '<'   ? c != '<'
                          : open == '{' ? std::isdigit(static_cast<unsigned char>(c)) != 0
                                        : IsIdentifierChar(c);
        if (!fits) {
            return false;
        }
    }
    return true;
}

// The parts of a text that the game fills in or reads as markup, in order.
std::vector<std::string> Placeholders(const std::string& text) {
    // The order is part of the result: "第{0}天" gives one entry, "{0}", and two texts with the same
    // placeholders in a different order give different lists.
    std::vector<std::string> found;
    for (size_t at = text.find_first_of("[{<"); at != std::string::npos;
         at = text.find_first_of("[{<", at + 1)) {
        const char open = text[at];
        const size_t end = text.find(open == '[' ? ']' : open == '{' ? '}' : '>', at + 1);
        if (end != std::string::npos && IsPlaceholderBody(open, text.substr(at + 1, end - at - 1))) {
            found.push_back(text.substr(at, end - at + 1));
            // Only an accepted placeholder is jumped over. After a refused one the search goes on
            // at the next character, so in "<<b>" the first bracket fails on the second, and "<b>"
            // is still found.
            at = end;
        }
    }
    return found;
}

bool HasNonAscii(const std::string& text) {
    for (char c : text) {
        // In UTF-8 the bytes from 0x80 up occur only within characters beyond ASCII, so one such
        // byte is enough.
        if (static_cast<unsigned char>(c) >= 0x80) {
            return true;
        }
    }
    return false;
}

// The ideographs (U+4E00 to U+9FFF) of a UTF-8 text that `charset` cannot write: simplified forms in a
// Taiwanese text (Big5) or in a Japanese one (Shift_JIS), where a column was converted or copied rather than
// written.
std::string IdeographsOutside(const std::string& text, const char* charset) {
    iconv_t cd = iconv_open(charset, "UTF-8");
    // A system without this converter fails the test openly; an empty result alone would read as
    // "nothing odd found".
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "no " << charset << " converter";
        return {};
    }
    std::string outside;
    for (char32_t cp : engine::DecodeUtf8(text)) {
        // Kana, punctuation and Latin letters are not judged here, only the characters whose form
        // tells the scripts apart.
        if (cp < 0x4E00 || cp > 0x9FFF) {
            continue;
        }
        // Converted one character at a time, so that a failure belongs to exactly one character
        // and can be named in the message.
        std::string one = engine::EncodeUtf8(cp);
        char* in = one.data();
        size_t inLeft = one.size();
        char buffer[8];
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        // Puts the converter back into its initial state, so that a character that failed leaves
        // nothing behind for the next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // The conversion fails for a character the charset lacks: 这 has no place in Big5, whereas
        // 這 has.
        if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
            outside += one;
        }
    }
    iconv_close(cd);
    return outside;
}

// What is wrong with one text row of a language table: a missing or empty column, a placeholder or tag
// that a translation lost or gained, an untranslated copy, or characters its language does not write.
std::vector<std::string> TextRowFaults(const ConfigJson::Json& row) {
    std::vector<std::string> faults;
    // Holds only the columns that passed the first loop. A missing or empty one is thus reported
    // once and does not come up again in the comparisons.
    std::map<std::string, std::string> texts;
    for (const char* column : kLanguageColumns) {
        auto it = row.find(column);
        // The order of the two tests matters: the iterator may be followed only when the column
        // was found.
        if (it == row.end() || !it->is_string()) {
            faults.push_back(std::string(column) + " is missing or not text");
        } else if (it->get<std::string>().find_first_not_of(" \t\n") == std::string::npos) {
            faults.push_back(std::string(column) + " is empty");
        } else {
            texts[column] = it->get<std::string>();
        }
    }
    // The remaining checks measure the other columns against the Chinese text, so they end here
    // without one.
    if (texts.count("Ch") == 0) {
        return faults;
    }
    const std::string& ch = texts["Ch"];
    for (const auto& [column, text] : texts) {
        // Compares whole lists, so a placeholder that is lost, added, changed or moved past
        // another counts: {1} in place of {0} is a fault.
        if (Placeholders(text) != Placeholders(ch)) {
            faults.push_back(column + " does not keep the placeholders and tags of Ch: " + text);
        }
        // Catches an English text copied into another column. English is exempt, and a row whose
        // Chinese is itself plain ASCII, such as "OK", may stay the same in all columns.
        if (column != "En" && HasNonAscii(ch) && !HasNonAscii(text)) {
            faults.push_back(column + " is not written in its language: " + text);
        }
    }
    // Simplified Chinese and English are not in the list, so their characters are not held against
    // a charset here.
    const std::pair<const char*, const char*> scripts[] = {{"Ch_TW", "BIG5"}, {"Ja", "SHIFT_JIS"}};
    for (const auto& [column, charset] : scripts) {
        if (texts.count(column) > 0) {
            if (const std::string odd = IdeographsOutside(texts[column], charset); !odd.empty()) {
                faults.push_back(std::string(column) + " holds characters its readers do not write: " + odd);
            }
        }
    }
    return faults;
}

// The characters of a text that neither engine font draws (they would show as boxes).
std::string GlyphsNotDrawn(const std::string& text) {
    engine::Fonts& fonts = engine::Fonts::Instance();
    std::string missing;
    for (char32_t cp : engine::DecodeUtf8(text)) {
        // Spaces and line breaks show nothing, so no font has to provide them.
        if (cp == U'\n' || cp == U' ') {
            continue;
        }
        const engine::FontFace face = fonts.FaceFor(cp, false, false);
        // FaceFor picks the face for this character; if even that one does not provide it, it
        // cannot be drawn.
        if (!fonts.Metrics(face, 24, cp, false, false).provided) {
            missing += engine::EncodeUtf8(cp);
        }
    }
    return missing;
}

// Every object of a JSON value that carries a language column, wherever it stands.
void TextRows(const ConfigJson::Json& value, std::vector<const ConfigJson::Json*>& out) {
    if (value.is_object()) {
        for (const char* column : kLanguageColumns) {
            // One column is enough to count as a row, so a row that lacks the others is still
            // found and can be reported.
            if (value.contains(column)) {
                // Points into the value passed in, which must therefore outlive the list.
                // Returning at once enters a row a single time, however many columns it has, and
                // does not search inside it.
                out.push_back(&value);
                return;
            }
        }
    }
    // True for arrays and for objects, so rows are found below both; strings and numbers end the
    // descent.
    if (value.is_structured()) {
        for (const auto& child : value) {
            TextRows(child, out);
        }
    }
}

TEST(TextRowFaults, FindEachKindOfFaultAndPassAGoodRow) {
    struct Case {
        const char* row;
        const char* fault; // a piece of the one fault expected; empty for none
    };
    // Each faulty row breaks exactly one rule. In row 10 the Taiwanese column repeats the
    // simplified text and fails on characters such as 这 and 门, though its placeholders agree; in
    // row 11 the Japanese fails on 钥.
    const Case cases[] = {
        {R"({"ID": "1", "Ch": "花费[num]金币？", "En": "[num] gold?", "Ja": "[num]ゴールド？", "Ch_TW": "花費[num]金幣？"})",
         ""},
        {R"({"ID": "2", "Ch": "<color=#FF0000>危险</color>", "En": "<color=#FF0000>Danger</color>",)"
         R"( "Ja": "<color=#FF0000>危険</color>", "Ch_TW": "<color=#FF0000>危險</color>"})",
         ""},
        {R"({"ID": "3", "Ch": "确定", "En": "Yes", "Ja": "はい"})", "Ch_TW is missing"},
        {R"({"ID": "4", "Ch": "确定", "En": "Yes", "Ja": "", "Ch_TW": "確定"})", "Ja is empty"},
        {R"({"ID": "5", "Ch": "确定", "En": "Yes", "Ja": 5, "Ch_TW": "確定"})", "Ja is missing or not text"},
        {R"({"ID": "6", "Ch": "花费[num]金币？", "En": "[num] gold?", "Ja": "ゴールド？", "Ch_TW": "花費[num]金幣？"})",
         "Ja does not keep"},
        {R"({"ID": "7", "Ch": "第{0}天", "En": "Day {0}", "Ja": "{0}日目", "Ch_TW": "第{1}天"})",
         "Ch_TW does not keep"},
        {R"({"ID": "8", "Ch": "<b>门</b>", "En": "Door", "Ja": "<b>ドア</b>", "Ch_TW": "<b>門</b>"})",
         "En does not keep"},
        {R"({"ID": "9", "Ch": "确定", "En": "Yes", "Ja": "Yes", "Ch_TW": "確定"})",
         "Ja is not written in its language"},
        {R"({"ID": "10", "Ch": "这里没有门", "En": "No door here", "Ja": "ここにドアはない", "Ch_TW": "这里没有门"})",
         "Ch_TW holds characters"},
        {R"({"ID": "11", "Ch": "钥匙", "En": "Key", "Ja": "钥匙", "Ch_TW": "鑰匙"})", "Ja holds characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const std::vector<std::string> faults = TextRowFaults(ConfigJson::Json::parse(c.row));
        if (std::string(c.fault).empty()) {
            // The message is built only when the check fails, and then there is a first fault to
            // show.
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            // Exactly one: a second fault would mean that one mistake is reported twice or that a
            // rule reaches too far.
            ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "none" : faults.front() + " ...");
            EXPECT_NE(faults.front().find(c.fault), std::string::npos) << faults.front();
        }
    }
}

TEST(ShippedTexts, EveryRowIsInAllFourLanguagesWithItsPlaceholdersAndEveryGlyphDraws) {
    ASSERT_TRUE(engine::Fonts::Instance().Available());
    // Tests the glyph check before relying on it: U+E000 is a private-use character, and it alone
    // must be reported while the Chinese and Japanese ones pass.
    EXPECT_EQ(GlyphsNotDrawn("门 ドア\uE000"), "\uE000") << "a character no font has is seen";
    std::set<std::string> tables;
    // Reads the source tables rather than the built bundles, so a fault can be named with its
    // file.
    for (const auto& entry : fs::recursive_directory_iterator(VK_SOURCE_DIR "/assets/bundles")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") {
            continue;
        }
        const std::string text = engine::Files::ReadAllText(entry.path().string()).value_or("");
        // The last argument turns exceptions off, so a broken file gives a discarded value and the
        // assertion can name it.
        const ConfigJson::Json root = ConfigJson::Json::parse(text, nullptr, false);
        ASSERT_FALSE(root.is_discarded()) << entry.path() << " is not JSON";
        std::vector<const ConfigJson::Json*> rows;
        TextRows(root, rows);
        if (!rows.empty()) {
            tables.insert(entry.path().stem().string());
        }
        for (const ConfigJson::Json* row : rows) {
            // Dumping works for ids written as text and as numbers; a row without one is printed
            // whole so that it can still be found.
            const std::string id = row->contains("ID") ? row->at("ID").dump() : row->dump();
            for (const std::string& fault : TextRowFaults(*row)) {
                ADD_FAILURE() << entry.path().filename().string() << " row " << id << ": " << fault;
            }
            for (const char* column : kLanguageColumns) {
                const auto cell = row->find(column);
                // A missing cell has been reported by TextRowFaults already, so it is just passed
                // over here.
                if (cell != row->end() && cell->is_string()) {
                    const std::string missing = GlyphsNotDrawn(cell->get<std::string>());
                    EXPECT_EQ(missing, "") << entry.path().filename().string() << " row " << id << " "
                                           << column << ": no font draws these";
                }
            }
        }
    }
    // As with the ids, a scan that no longer found the tables would otherwise pass without having
    // checked a row.
    for (const char* known : {"LanguageText", "ChatTexts"}) {
        EXPECT_EQ(tables.count(known), 1u) << known << " should be among the language tables the scan finds";
    }
}

TEST_F(ShippedContent, EveryClipTheCodePlaysByNameIsThere) {
    const std::set<std::string> names = ReferencedClipNames();
    // Samples that the scan has to find, so that an empty or shrunken list does not pass as "no
    // clip missing".
    for (const char* known : {"TouchButton", "WindowOpen", "IndoorStep", "Upstairs"}) {
        EXPECT_EQ(names.count(known), 1u) << known << " should be among the names the scan finds";
    }
    for (const std::string& name : names) {
        EXPECT_NE(AssetBundleManager::GetAudioClip(name), nullptr) << "no clip " << name << " in vk_sounds";
    }
}

TEST_F(ShippedContent, EveryClipPlayedByValueIsThereAndPlays) {
    for (std::string_view name : kSoundNames) {
        std::shared_ptr<engine::AudioClip> clip = AssetBundleManager::GetAudioClip(std::string(name));
        // Asserted, not just expected, because the length is read from the clip right after.
        ASSERT_NE(clip, nullptr) << name;
        // The limits catch a clip that is practically empty and one far too long for an effect.
        // Music is held to the opposite rule below, a minimum of 2.0.
        EXPECT_GT(clip->Length(), 0.04) << name;
        EXPECT_LT(clip->Length(), 5.0) << name << " is not a short clip";
    }
    for (const char* music : {"P1_1", "P1_2"}) {
        EXPECT_GE(AssetBundleManager::GetAudioClip(music)->Length(), 2.0) << music << " is too short to loop";
    }
    for (const char* named : {"WindowOpen", "WindowClose", "Error", "IndoorStep"}) {
        EXPECT_NE(AssetBundleManager::GetAudioClip(named), nullptr) << named;
    }
}

TEST(ShippedSounds, AreExactlyWhatTheGeneratorMakes) {
    std::string tmpl = (fs::temp_directory_path() / "vellmark-sounds-XXXXXX").string();
    // mkdtemp writes the real name over the X characters in place, so from here on tmpl is the
    // path of the new folder.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    std::string output;
    ASSERT_EQ(engine::testing::RunProgram({VK_BUILD_DIR "/gensounds", "--out", tmpl}, output), 0) << output;
    std::set<std::string> generated;
    for (const auto& entry : fs::directory_iterator(tmpl)) {
        generated.insert(entry.path().filename().string());
    }
    std::set<std::string> shipped;
    for (const auto& entry : fs::directory_iterator(VK_SOURCE_DIR "/assets/bundles/vk_sounds")) {
        shipped.insert(entry.path().filename().string());
    }
    // Comparing the sets of names works both ways: it finds a clip that was never copied over and
    // a shipped file that no recipe makes any more.
    EXPECT_EQ(shipped, generated) << "run gensounds --out assets/bundles/vk_sounds after changing a recipe";
    for (const std::string& file : generated) {
        // Byte for byte, so a changed recipe shows even when names and lengths stay the same. A
        // file missing on the shipped side gives no bytes and differs as well.
        EXPECT_EQ(engine::Files::ReadAllBytes(tmpl + "/" + file),
                  engine::Files::ReadAllBytes(VK_SOURCE_DIR "/assets/bundles/vk_sounds/" + file))
            << file;
    }
    // Passing an error code keeps a failed removal from throwing, so leftovers do not fail the
    // test.
    std::error_code ec;
    fs::remove_all(tmpl, ec);
}

} // namespace
