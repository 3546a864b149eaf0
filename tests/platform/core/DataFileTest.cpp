/*
 * Follows bad input from the disk to the one-line message a user reads. DataFile turns away paths
 * it must not read, Printable and Quoted make arbitrary bytes fit for a terminal, and LoadContext
 * puts the file name and the field path in front of a parsing or reading error. The tests compare
 * whole messages where the wording is the engine's own, and the beginning where a library supplies
 * the rest.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/log/Printable.h"
#include "platform/resources/DataFile.h"
#include "platform/scene/LoadContext.h"
#include "support/EngineTest.h"

namespace fs = std::filesystem;

namespace {

TEST(DataFileTest, ReadsRegularFilesAndRefusesEverythingElseBeforeReading) {
    TempFolder folder;
    fs::path good = folder.Write("good.json", R"({"a": 1})");
    std::string text, error;
    ASSERT_TRUE(DataFile::Read(good, "good.json", text, &error)) << error;
    EXPECT_EQ(text, R"({"a": 1})");

    // Just over the cap, without writing 16 MB: a sparse file.
    fs::path huge = folder.Write("huge.json", "");
    fs::resize_file(huge, DataFile::kMaxBytes + 1);
    // Exactly the cap, the largest size that must still pass.
    fs::path exact = folder.Write("exact.json", "");
    fs::resize_file(exact, DataFile::kMaxBytes);
    // Built from the folder path and not with Write, because mkfifo fails when the name already
    // exists.
    fs::path pipe = folder.path() / "pipe.json";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    struct Case {
        fs::path path;
        const char* problem;
    };
    const Case refused[] = {
        {"/dev/zero", "not a regular file"},
        {pipe, "not a regular file"},  // opening it would wait for a writer for ever
        {folder.path(), "not a regular file"},
        {huge, "too large"},
        {folder.path() / "missing.json", "no such file"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.path.string());
        // Emptied so that the message of the previous case cannot satisfy the checks below.
        error.clear();
        EXPECT_FALSE(DataFile::Read(c.path, "shown.json", text, &error));
        // Searching backwards from position 0 can match at the very start or not at all, so 0
        // means the message begins with the shown name and not with the real path.
        EXPECT_EQ(error.rfind("shown.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        // The error pointer is optional: with null the refusal is still told by the result.
        EXPECT_FALSE(DataFile::Check(c.path, "shown.json", nullptr));
    }
    EXPECT_TRUE(DataFile::Check(exact, "exact.json", &error)) << "the cap itself is allowed";
    // The last argument replaces the usual "no such file" wording for a missing path.
    EXPECT_FALSE(DataFile::Read(folder.path() / "missing.json", "clips/x.json", text, &error,
                                "no such clip"));
    EXPECT_EQ(error, "clips/x.json: no such clip");
}

TEST(PrintableTest, KeepsTextShortAndEscapesWhatATerminalWouldMangle) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // Valid UTF-8 passes unchanged, while control bytes and each byte of a malformed sequence
    // become \xNN. The NUL case gives its length, 8, because a plain literal would end at the NUL.
    // C0 AF is a two-byte spelling of a slash and ED A0 80 encodes a surrogate, both forbidden in
    // UTF-8.
    const Case cases[] = {
        {"plain \"text\" with \\ and / stays", "plain \"text\" with \\ and / stays"},
        {"tab\tnew\nline\r bell\x07 del\x7F", "tab\\x09new\\x0Aline\\x0D bell\\x07 del\\x7F"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82"},
        {"lone \xFF, cut \xC3, overlong \xC0\xAF, surrogate \xED\xA0\x80",
         "lone \\xFF, cut \\xC3, overlong \\xC0\\xAF, surrogate \\xED\\xA0\\x80"},
        {"ends in a cut sequence \xE2\x82", "ends in a cut sequence \\xE2\\x82"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Printable(c.text), c.shown);
        // Holds because a backslash is left alone and the escapes themselves are plain ASCII.
        EXPECT_EQ(Printable(Printable(c.text)), c.shown) << "escaping twice changes nothing";
    }
    std::string longText(100000, 'x');
    std::string shown = Printable(longText);
    EXPECT_EQ(shown, std::string(kPrintableLimit, 'x') + "...");
    // The quotes go around the shortened text, so the dots end up inside them.
    EXPECT_EQ(Quoted(longText), "\"" + shown + "\"");
    // A limit of npos turns the shortening off.
    EXPECT_EQ(Printable(longText, std::string::npos), longText);
}

// What a loader's read function sees and what comes out of LoadContext::Load.
std::string LoadFailure(std::string_view text,
                        const std::function<void(const nlohmann::json&, LoadContext&)>& read) {
    // The same context is handed to the reader, so the scopes it enters are the ones Load names in
    // the message.
    LoadContext ctx("data/test.json");
    std::string error;
    EXPECT_FALSE(ctx.Load(
        text, [&](const nlohmann::json& data) { read(data, ctx); }, &error))
        << text;
    return error;
}

TEST(LoadContextTest, EveryProblemBecomesOneLineNamingTheFileAndTheField) {
    // The inputs used with it already fail in parsing, so there is nothing to read.
    auto nothing = [](const nlohmann::json&, LoadContext&) {};
    struct Case {
        std::string text;
        std::string error;
    };
    // 1e400 does not fit a double. Indices count from 0, so the third element shows as [2]; in the
    // last case the nested arrays closed before b and must have left no trace in the path.
    const Case parsing[] = {
        {R"({"a": {"b": [1, 2, 1e400]}})",
         "data/test.json: a / b / [2]: number overflow parsing '1e400'"},
        {R"([{"x": 1}, {"y": -1e999}])",
         "data/test.json: [1] / y: number overflow parsing '-1e999'"},
        {R"({"a": [[1], [2, [3]]], "b": 1e400})",
         "data/test.json: b: number overflow parsing '1e400'"},
    };
    for (const Case& c : parsing) EXPECT_EQ(LoadFailure(c.text, nothing), c.error);

    std::string syntax = LoadFailure("{\"a\": \x01}", nothing);
    EXPECT_EQ(syntax.rfind("data/test.json: not valid JSON (", 0), 0u) << syntax;
    EXPECT_EQ(syntax.find('\x01'), std::string::npos) << "control bytes are escaped: " << syntax;

    // A library error thrown while reading names the field being read.
    std::string library =
        LoadFailure(R"({"list": [{"n": 1}]})", [](const nlohmann::json& data, LoadContext& ctx) {
            // The guards need names: a scope lasts as long as its object, and an unnamed temporary
            // would leave the path at once.
            auto list = ctx.Enter("list");
            auto item = ctx.EnterIndex(0);
            auto field = ctx.Enter("n");
            (void)data["list"][0]["n"].get<std::string>();
        });
    EXPECT_EQ(library.rfind("data/test.json: list / [0] / n: type must be string", 0), 0u)
        << library;

    // Scopes that ended before the failure are not part of its place.
    std::string own = LoadFailure("{}", [](const nlohmann::json&, LoadContext& ctx) {
        { auto done = ctx.Enter("earlier"); }
        // The line break in the key comes out as \x0A, which keeps the message on one line.
        auto field = ctx.Enter(std::string("bad\nkey"));
        ctx.Fail("broken " + Quoted(std::string(500, 'v')));
    });
    EXPECT_EQ(own, "data/test.json: bad\\x0Akey: broken \"" + std::string(kPrintableLimit, 'v') +
                       "...\"");
}

}  // namespace
