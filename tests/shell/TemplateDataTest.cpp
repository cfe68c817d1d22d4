/*
 * Checks the key-value save record and the bag record against real files: the exact bytes written,
 * the order of the entries and the treatment of data that cannot be read. A save is a byte-order
 * mark followed by the Base64 form of a JSON object whose "data" member holds the entries. A test
 * opens a record, changes it and looks at the file through Raw, the bytes as stored, or Json, the
 * decoded text. SaveData writes at once, so a second record opened on the same name shows what a
 * later run would read.
 */
#include "shell/TemplateData.h"

#include "SaveTestSupport.h"
#include "shell/FileManager.h"
#include "shell/Save_BagData.h"

#include <filesystem>
#include <functional>
#include <unistd.h>

namespace {

// These three bytes stand in front of the Base64 text, so a test that decodes Raw by hand must
// first drop them with substr(3).
constexpr const char* kBom = "\xEF\xBB\xBF";
const std::string kFile = "Vellmark_Setting";

class SaveFileTest : public SaveStoreTest {
protected:
    // Each call makes a new record from what the file holds at that moment, so a second Open tests
    // the disk and not the memory of the first record.
    [[nodiscard]] std::unique_ptr<Save_SettingData> Open() const {
        return TemplateData::Create<Save_SettingData>(kFile);
    }
};

// 37 bytes are twelve groups of three and one byte over, which is why the Base64 has 52 characters
// and ends in two equals signs.
TEST_F(SaveFileTest, OneKeyIntoANewRecordIsTheKnownBytes) {
    auto record = Open();
    EXPECT_TRUE(record->SaveData("NowChapter", "1"));
    // {"data":{"NowChapter":{"Value":"1"}}} is 37 characters.
    EXPECT_EQ(Raw(kFile), std::string(kBom) + "eyJkYXRhIjp7Ik5vd0NoYXB0ZXIiOnsiVmFsdWUiOiIxIn19fQ==");
    EXPECT_EQ(Json(kFile).size(), 37u);
}

TEST_F(SaveFileTest, ChineseIsStoredAsRawUtf8) {
    Open()->SaveData("名字", "海岸");
    EXPECT_EQ(Raw(kFile), std::string(kBom) + "eyJkYXRhIjp7IuWQjeWtlyI6eyJWYWx1ZSI6Iua1t+WyuCJ9fX0=");
}

TEST_F(SaveFileTest, ControlCharactersAndSeparatorsAreLowerCaseEscapes) {
    // The input holds the bytes C2 85 for U+0085 and the three-byte forms of U+2028 and U+2029.
    // These come back as four lower-case hex digits, while the newline and the quote get their
    // short escapes.
    Open()->SaveData("k\x1f", "a\nb\x01\xC2\x85\xE2\x80\xA8\xE2\x80\xA9\"");
    EXPECT_EQ(Json(kFile), R"({"data":{"k\u001f":{"Value":"a\nb\u0001\u0085\u2028\u2029\""}}})");
}

TEST_F(SaveFileTest, TheSameValueTwiceWritesOnceAndWarnsOnce) {
    auto record = Open();
    record->SaveData("NowChapter", "1");
    std::filesystem::remove(PathOf(kFile)); // a second write would bring it back
    EXPECT_TRUE(record->SaveData("NowChapter", "1"));
    EXPECT_FALSE(Exists(kFile));
    EXPECT_EQ(h.Log().Count("---⚠️警告--重复保存---1"), 1);
}

TEST_F(SaveFileTest, ReplacingAValueKeepsTheKeyOrder) {
    auto record = Open();
    record->SaveData("A", "1");
    record->SaveData("B", "2");
    record->SaveData("C", "3");
    // A already exists, so its value changes in place; appending it would give B, C, A and change
    // which entry counts as the last.
    record->SaveData("A", "9");
    EXPECT_EQ(Json(kFile), R"({"data":{"A":{"Value":"9"},"B":{"Value":"2"},"C":{"Value":"3"}}})");
    // and a reread record keeps the file's order
    auto again = Open();
    ASSERT_EQ(again->Count(), 3u);
    EXPECT_EQ(again->Entries()[0].first, "A");
    EXPECT_EQ(again->Entries()[2].first, "C");
}

TEST_F(SaveFileTest, RemovingAnAbsentKeyWithSaveStillRewrites) {
    auto record = Open();
    record->SaveData("A", "1");
    std::filesystem::remove(PathOf(kFile));
    EXPECT_FALSE(record->RemoveData("nope", true));
    EXPECT_EQ(Json(kFile), R"({"data":{"A":{"Value":"1"}}})");
    EXPECT_TRUE(h.Log().Contains("文件Vellmark_Setting不存在删除的KEY:nope"));
    // a present key: removed, later keys keep their order, and lookups still find them
    record->SaveData("B", "2");
    record->SaveData("C", "3");
    // With false the removal does not ask for a write. The file is checked only after the SaveData
    // of D, which writes the whole record.
    EXPECT_TRUE(record->RemoveData("A", false));
    // C moved from the third place to the second when A left, so a lookup by a remembered position
    // would miss it.
    EXPECT_EQ(record->GetData("C", "-"), "3");
    record->SaveData("D", "4");
    EXPECT_EQ(Json(kFile), R"({"data":{"B":{"Value":"2"},"C":{"Value":"3"},"D":{"Value":"4"}}})");
}

TEST_F(SaveFileTest, AnEmptyKeyIsRefused) {
    EXPECT_FALSE(Open()->SaveData("", "1"));
    EXPECT_FALSE(Exists(kFile));
    EXPECT_TRUE(h.Log().Contains("---⚠️警告--保存的Key为空 放弃保存---"));
}

TEST_F(SaveFileTest, BrokenBase64ReadsEmptyIsKeptAsideAndTheNextSaveRepairsIt) {
    const std::string broken = std::string(kBom) + "eyJkYXRh%%%";
    WriteRaw(kFile, broken);
    auto record = Open();
    EXPECT_EQ(record->Count(), 0u);
    EXPECT_FALSE(h.Log().Lines(engine::LogLevel::Error).empty());
    // The copy holds the stored bytes, mark included, and not a decoded form, so nothing of the
    // damaged file is lost.
    EXPECT_EQ(Raw(kFile + ".damaged"), broken);
    record->SaveData("NowChapter", "1");
    EXPECT_EQ(Json(kFile), R"({"data":{"NowChapter":{"Value":"1"}}})");
}

TEST_F(SaveFileTest, ReadingIsTolerant) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The second case cuts this text at 5 and 12. Position 5 lies inside a group of four
    // characters, so white space has to be skipped before the groups are counted.
    const std::string canonical = Z_SDK::Tools::Base64Encode(R"({"data":{"K":{"Value":"v"}}})");
    const Case cases[] = {
        {"no byte-order mark", canonical},
        {"white space inside the Base64", std::string(kBom) + canonical.substr(0, 5) + "\r\n " +
                                              canonical.substr(5, 7) + "\t" + canonical.substr(12) + "\n"},
        {"JSON white space",
         std::string(kBom) + Z_SDK::Tools::Base64Encode("{ \"data\" :\n{\"K\": {\"Value\" : \"v\"} } }\n")},
        {"member names in any case",
         std::string(kBom) + Z_SDK::Tools::Base64Encode(R"({"DATA":{"K":{"vALUE":"v"}}})")},
        {"other members ignored",
         std::string(kBom) +
             Z_SDK::Tools::Base64Encode(R"({"version":3,"data":{"K":{"Value":"v","Note":[1]}}})")},
    };
    // The log is not cleared between the cases, so the two checks after the loop cover all of them
    // at once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRaw(kFile, c.bytes);
        auto record = Open();
        EXPECT_EQ(record->GetData("K", "absent"), "v");
    }
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
    EXPECT_FALSE(Exists(kFile + ".damaged"));
}

TEST_F(SaveFileTest, EmptyFilesStartEmptyWithoutComplaint) {
    // An empty file, a lone mark, a mark with white space, an object without data and a data of
    // null all mean an empty record; none of them is damage.
    const std::string cases[] = {"", kBom, std::string(kBom) + " \r\n",
                                 std::string(kBom) + Z_SDK::Tools::Base64Encode("{}"),
                                 std::string(kBom) + Z_SDK::Tools::Base64Encode(R"({"data":null})")};
    for (const std::string& bytes : cases) {
        WriteRaw(kFile, bytes);
        EXPECT_EQ(Open()->Count(), 0u);
    }
    std::filesystem::remove(PathOf(kFile));
    EXPECT_EQ(Open()->Count(), 0u);
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

TEST_F(SaveFileTest, DamagedRecordsStartEmptyAndAreKeptAside) {
    // "data" nesting 100,000 arrays: every recursive step after the parse would overflow the stack.
    const std::string deep = R"({"data":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // Each text passes the Base64 step and fails later: not JSON at all, a wrong type at the top,
    // under data, as a Value or as an entry, or nesting too deep.
    const std::string cases[] = {
        "not json",
        "null",
        R"(["data"])",
        R"({"data":["K"]})",
        R"({"data":{"K":{"Value":{"deep":1}}}})",
        R"({"data":{"K":"v"}})",
        deep,
    };
    for (const std::string& json : cases) {
        SCOPED_TRACE(json.substr(0, 40));
        // Each case starts with no copy under this name, so the one checked below can only come
        // from its own Open.
        std::filesystem::remove(PathOf(kFile + ".damaged"));
        WriteSave(kFile, json);
        h.Log().Clear();
        auto record = Open();
        EXPECT_EQ(record->Count(), 0u);
        EXPECT_EQ(h.Log().Lines(engine::LogLevel::Error).size(), 1u);
        EXPECT_EQ(Z_SDK::Tools::TryBase64Decode(Raw(kFile + ".damaged").substr(3)), json);
        record->SaveData("K", "new");
        EXPECT_EQ(Json(kFile), R"({"data":{"K":{"Value":"new"}}})");
    }
}

TEST_F(SaveFileTest, StoredNullAndNonTextValuesSurviveARewrite) {
    WriteSave(kFile, R"({"data":{"N":{"Value":null},"I":{"Value":5},"B":{"Value":true},"E":{}}})");
    auto record = Open();
    // A stored null gives the caller's default, but an entry without a Value member gives the
    // empty text and not the default.
    EXPECT_EQ(record->GetData("N", "default"), "default");
    EXPECT_EQ(record->GetData("I", ""), "5");
    EXPECT_EQ(record->GetData("E", "default"), "");
    // Saving X rewrites the whole record and shows how the others are held: 5 and true have become
    // the texts 5 and True, the entry without a Value has an empty one, and null stays null.
    record->SaveData("X", "1");
    EXPECT_EQ(Json(kFile), R"({"data":{"N":{"Value":null},"I":{"Value":"5"},"B":{"Value":"True"},)"
                           R"("E":{"Value":""},"X":{"Value":"1"}}})");
}

TEST_F(SaveFileTest, AFailedWriteKeepsTheChangeAndTheNextCallWritesIt) {
    auto record = Open();
    record->SaveData("A", "1");
    // A folder standing where the file goes makes the rename fail.
    std::filesystem::remove(PathOf(kFile));
    std::filesystem::create_directory(PathOf(kFile));
    // True means that the record took the change, not that the disk did; WritePending tells the
    // second.
    EXPECT_TRUE(record->SaveData("B", "2"));
    EXPECT_TRUE(record->WritePending());
    EXPECT_TRUE(h.Log().Contains("save file not written"));
    EXPECT_EQ(record->GetData("B", ""), "2");
    std::filesystem::remove(PathOf(kFile));
    record->SaveData("B", "2"); // unchanged, but the last write failed
    EXPECT_FALSE(record->WritePending());
    EXPECT_EQ(Json(kFile), R"({"data":{"A":{"Value":"1"},"B":{"Value":"2"}}})");
}

TEST_F(SaveFileTest, AFailedWriteIsRetriedOnALaterFrameAndAtQuit) {
    auto record = Open();
    std::filesystem::create_directory(PathOf(kFile)); // the rename cannot replace a folder
    EXPECT_TRUE(record->SaveData("A", "1"));
    EXPECT_TRUE(record->WritePending());
    std::filesystem::remove(PathOf(kFile)); // the disk is back
    // The first retry is due one second after the failure: at 0.5 s nothing is written, at 0.5 +
    // 0.6 = 1.1 s it is.
    h.StepSeconds(0.5);
    SaveRecord::RetryPendingWrites(false);
    EXPECT_FALSE(Exists(kFile)) << "the first retry waits a second";
    h.StepSeconds(0.6);
    SaveRecord::RetryPendingWrites(false);
    EXPECT_FALSE(record->WritePending());
    EXPECT_EQ(Json(kFile), R"({"data":{"A":{"Value":"1"}}})") << "written with no further change";

    // Still failing when the game closes: the last try is made and its failure logged by name.
    std::filesystem::remove(PathOf(kFile));
    std::filesystem::create_directory(PathOf(kFile));
    record->SaveData("B", "2");
    h.Log().Clear();
    SaveRecord::RetryPendingWrites(true);
    EXPECT_TRUE(h.Log().Contains("save file still not written at quit, the last changes to it are lost: "
                                 "Vellmark_Setting"));
    // A record that is gone leaves nothing behind to retry.
    record.reset();
    // The folder is taken away so that a write would now succeed; that no file appears shows that
    // none was tried.
    std::filesystem::remove(PathOf(kFile));
    SaveRecord::RetryPendingWrites(true);
    EXPECT_FALSE(Exists(kFile));
}

// Files the game can neither read nor copy aside must survive the run untouched; the record plays on
// in memory and the file is listed as held.
TEST_F(SaveFileTest, AFileThatCannotBeReadOrKeptAsideIsNeverWrittenOver) {
    namespace fs = std::filesystem;
    // Long enough to read, too long for any copy or temporary file beside it.
    const std::string longName = "Vellmark_" + std::string(240, 'x');
    struct Case {
        const char* what;
        std::string name;
        std::function<void(const std::string& path)> make;
        // Root reads a file whatever its mode, so a case that relies on missing permission proves
        // nothing there and is left out.
        bool rootCanRead;
    };
    // The long name has 9 + 240 = 249 bytes and fits the usual limit of 255 for a file name; with
    // .damaged added it has 257 and does not.
    const Case cases[] = {
        {"a folder in its place", kFile,
         [](const std::string& path) { fs::create_directories(path + "/inside"); }, false},
        {"no read permission", kFile,
         [this](const std::string& path) {
             WriteSave(kFile, R"({"data":{"Gold":{"Value":"900"}}})");
             fs::permissions(path, fs::perms::none);
         },
         true},
        {"damaged, and no room for a copy beside it", longName,
         [this, longName](const std::string&) { WriteSave(longName, "not json"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rootCanRead && ::geteuid() == 0) {
            continue;
        }
        const std::string path = PathOf(c.name);
        c.make(path);
        const std::string before = fs::is_directory(path) ? std::string("<folder>") : Raw(c.name);
        h.Log().Clear();
        auto record = TemplateData::Create<Save_SettingData>(c.name);
        EXPECT_EQ(record->Count(), 0u);
        EXPECT_TRUE(h.Log().Contains(c.name)) << "the log names the file";
        record->SaveData("Gold", "5");
        record->RemoveData("Gold", true);
        record->SaveData("Gold", "6");
        EXPECT_EQ(record->GetData("Gold", ""), "6") << "the run goes on in memory";
        EXPECT_FALSE(record->WritePending()) << "nothing to retry: the file must stay";
        EXPECT_EQ(FileManager::HeldFiles(), std::vector<std::string>{c.name});
        FileManager::DeleteFile(c.name);
        if (fs::is_directory(path)) {
            EXPECT_TRUE(fs::is_directory(path + "/inside"));
        } else {
            fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(Raw(c.name), before);
        }
        fs::remove_all(path);
        // Held names outlive the record, so they are cleared here. The first two cases share one
        // name, and HeldFiles is expected to list just the file of the current case.
        FileManager::ForgetHeld();
    }
}

TEST_F(SaveFileTest, EachDamageKeepsItsOwnCopyUpToAFew) {
    // The newest copy takes the plain .damaged name and the older ones move up by one number. With
    // numbers up to 4 there are five places, so after six damages damage 2 sits at .damaged.4 and
    // damage 1 has no place left.
    for (int i = 1; i <= 6; ++i) {
        WriteSave(kFile, "damage " + std::to_string(i));
        auto record = Open();
        record->SaveData("Round", std::to_string(i)); // the good file replaces the damaged one
    }
    auto copy = [&](const std::string& suffix) {
        return Z_SDK::Tools::TryBase64Decode(Raw(kFile + suffix).substr(3)).value_or("<missing>");
    };
    EXPECT_EQ(copy(".damaged"), "damage 6");
    EXPECT_EQ(copy(".damaged.1"), "damage 5");
    EXPECT_EQ(copy(".damaged.4"), "damage 2");
    EXPECT_FALSE(Exists(kFile + ".damaged.5"));
    EXPECT_EQ(Json(kFile), R"({"data":{"Round":{"Value":"6"}}})");
}

TEST_F(SaveFileTest, DeleteLastDataShowsTheKeyAndWrites) {
    std::vector<std::string> shown;
    GameDataHooks::SetShowFloatingText([&](const std::string& text) { shown.push_back(text); });
    auto record = Open();
    // On an empty record there is no last key: nothing is shown and no file is made.
    record->DeleteLastData();
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(Exists(kFile));
    record->SaveData("A", "1");
    record->SaveData("B", "2");
    record->DeleteLastData();
    EXPECT_EQ(shown, std::vector<std::string>{"B"});
    EXPECT_EQ(Json(kFile), R"({"data":{"A":{"Value":"1"}}})");
    record->Clear(true);
    EXPECT_EQ(Json(kFile), R"({"data":{}})");
}

TEST_F(SaveFileTest, TheBagKeepsDuplicatesInOrder) {
    const std::string bag = "Vellmark_Bag1";
    auto record = Save_BagData::Create(bag);
    record->AddBagData("钥匙");
    record->AddBagData("刀");
    record->AddBagData("钥匙");
    EXPECT_EQ(Json(bag), R"({"data":["钥匙","刀","钥匙"]})");
    // Only the first of the two equal items goes, so the one added last keeps its place behind the
    // other item.
    EXPECT_TRUE(record->RemoveBagData("钥匙"));
    // Unlike RemoveData on a settings record, removing what is not there reports true.
    EXPECT_TRUE(record->RemoveBagData("absent"));
    EXPECT_EQ(Json(bag), R"({"data":["刀","钥匙"]})");
    auto again = Save_BagData::Create(bag);
    EXPECT_EQ(again->GetBagItems(), (std::vector<std::string>{"刀", "钥匙"}));
    EXPECT_TRUE(again->HaveBagData("刀"));
    again->ClearData();
    EXPECT_EQ(Json(bag), R"({"data":[]})");
    // A bag keeps a list, so an object under data is damage here; for the settings record it is
    // the other way round.
    WriteSave(bag, R"({"data":{"刀":1}})");
    EXPECT_EQ(Save_BagData::Create(bag)->Count(), 0);
    EXPECT_TRUE(Exists(bag + ".damaged"));
}

} // namespace
