#include "platform/storage/JsonFile.h"

#include <gtest/gtest.h>

#include <cmath>

// PlayerPrefs checks strings with ValidUtf8 when they are set and only serializes at Save: if
// the check were looser than the writer, one stored string would make every later Save fail.
TEST(JsonFileTest, Utf8CheckAgreesWithTheJsonWriter) {
    const std::string cases[] = {
        "plain ascii",
        "\xc3\xa9",            // é
        "\xe2\x82\xac",        // €
        "\xf0\x9f\x98\x80",    // an emoji, four bytes
        "\xf4\x8f\xbf\xbf",    // U+10FFFF, the last code point
        "\xef\xbf\xbf",        // U+FFFF
        std::string("\0", 1),  // NUL is a valid code point
        "\xc0\x80",            // overlong NUL
        "\xc1\xbf",            // overlong
        "\xe0\x80\x80",        // overlong three-byte
        "\xf0\x80\x80\x80",    // overlong four-byte
        "\xed\xa0\x80",        // a surrogate
        "\xf4\x90\x80\x80",    // beyond U+10FFFF
        "\xf5\x80\x80\x80",    // lead byte never used
        "\xe2\x82",            // cut short
        "\x80",                // continuation byte alone
        "\xc3\x28",            // bad continuation
        "\xfe",
        "\xff",
        "ok then \xe9 latin-1",
    };
    for (const std::string& text : cases) {
        bool writerAccepts = true;
        try {
            (void)nlohmann::json(text).dump();
        } catch (const nlohmann::json::exception&) {
            writerAccepts = false;
        }
        EXPECT_EQ(JsonFile::ValidUtf8(text), writerAccepts) << ::testing::PrintToString(text);
    }
}

TEST(JsonFileTest, SerializeRefusesWhatJsonCannotHold) {
    struct Case {
        const char* what;
        nlohmann::json document;
        bool ok;
    };
    const Case cases[] = {
        {"plain", {{"a", 1}, {"b", {1.5, "x"}}}, true},
        {"nan deep inside", {{"a", {{"b", {1.0, std::nan("")}}}}}, false},
        {"infinity", {{"a", INFINITY}}, false},
        {"latin-1 string", {{"a", "caf\xe9"}}, false},
        {"latin-1 key", {{"caf\xe9", 1}}, false},
    };
    for (const Case& c : cases) {
        std::string text;
        std::string error;
        EXPECT_EQ(JsonFile::Serialize(c.document, &text, &error), c.ok) << c.what;
        EXPECT_EQ(error.empty(), c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(nlohmann::json::parse(text), c.document) << c.what;
        }
    }
}
