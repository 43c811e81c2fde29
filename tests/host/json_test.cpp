/*
 * Pins down the JSON layer from both sides. ReadLenient takes hand-written text with single quotes
 * and comments, ReadDocument applies caller-set limits and stricter syntax, and the two writers
 * must produce the same compact bytes. Failed reads are checked through the result's error text,
 * and successful ones through the parsed tree or its compact form.
 */
#include "platform/json/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::json::Json;
using engine::json::ReadLenient;
using engine::json::StreamWriter;
using engine::json::WriteCompact;

TEST(LenientJson, AcceptsSingleQuotesAndComments) {
    auto r = ReadLenient(R"(
        // the level's text, as designers write it
        {'show_banner': false, /* inline */ "name": 'it\'s "quoted"',
         'in_level': {'speedPlat': 2.5}} // trailing
    )");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(WriteCompact(*r.value),
              R"({"show_banner":false,"name":"it's \"quoted\"","in_level":{"speedPlat":2.5}})");
}

TEST(LenientJson, KeepsIntegersApartFromFractions) {
    // The way a number is written decides its kind: 2.0 and 1e2 are not integers although their
    // values are whole, and -0 is one. The value of 'd' is the largest that fits in 64 unsigned
    // bits; 'f' is beyond it and becomes a float.
    auto r = ReadLenient(
        "{'a': 2, 'b': 2.0, 'c': -0, 'd': 18446744073709551615, 'e': 1e2, 'f': 99999999999999999999}");
    ASSERT_TRUE(r.ok()) << r.error;
    const Json& v = *r.value;
    EXPECT_TRUE(v["a"].is_number_integer());
    EXPECT_FALSE(v["b"].is_number_integer());
    EXPECT_TRUE(v["c"].is_number_integer());
    EXPECT_TRUE(v["d"].is_number_unsigned());
    EXPECT_FALSE(v["e"].is_number_integer());
    EXPECT_TRUE(v["f"].is_number_float());  // past 64 bits
}

TEST(LenientJson, RepeatedMemberKeepsPlaceTakesLastValue) {
    // Writes 43 members: k, m0 to m39, then k and m3 again. The 41 distinct names remain, with k
    // still first but holding its later value.
    std::string many = "{'k':1";
    for (int i = 0; i < 40; ++i) many += ",'m" + std::to_string(i) + "':" + std::to_string(i);
    many += ",'k':2,'m3':'x'}";
    auto r = ReadLenient(many);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.value->size(), 41u);
    EXPECT_EQ(r.value->begin().key(), "k");
    EXPECT_EQ((*r.value)["k"], 2);
    EXPECT_EQ((*r.value)["m3"], "x");
}

TEST(LenientJson, DecodesEscapesAndUnicode) {
    auto r = ReadLenient(R"(["\u00e9\ud83d\ude00\n\t\/", 'caf\u00e9', "€"])");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ((*r.value)[0], "\xC3\xA9\xF0\x9F\x98\x80\n\t/");
    EXPECT_EQ((*r.value)[1], "caf\xC3\xA9");
    EXPECT_EQ((*r.value)[2], "\xE2\x82\xAC");
}

TEST(LenientJson, RejectsMalformedText) {
    // Besides broken syntax, the list covers lone surrogate escapes, a raw control character, and
    // byte sequences that are not valid UTF-8: an overlong form, an encoded surrogate, a value
    // past U+10FFFF and a character cut short.
    const char* bad[] = {
        "",
        "   ",
        "{",
        "{'a':1,}",
        "[1 2]",
        "[1,]",
        "tru",
        "nul",
        "'abc",
        "\"abc'",
        "/* open",
        "{} x",
        "{a:1}",
        "01",
        "-",
        "1.",
        ".5",
        "1e",
        "+1",
        "1e400",
        "\"\\x\"",
        "\"\\u12\"",
        "\"\\ud800\"",
        "\"\\udc00\"",
        "\"\x01\"",
        "\"\xC0\x80\"",
        "\"\xED\xA0\x80\"",
        "\"\xF5\x80\x80\x80\"",
        "\"\xE2\x82\"",
        "NaN",
    };
    for (const char* text : bad) {
        auto r = ReadLenient(text);
        EXPECT_FALSE(r.ok()) << "accepted: " << text;
        EXPECT_FALSE(r.error.empty()) << text;
    }
}

TEST(LenientJson, BoundsDepthAndSize) {
    // Exactly at the limit is fine; one deeper is refused, as is a far deeper one.
    std::string ok = std::string(32, '[') + std::string(32, ']');
    EXPECT_TRUE(ReadLenient(ok).ok());
    std::string deeper = std::string(33, '[') + std::string(33, ']');
    EXPECT_EQ(ReadLenient(deeper).error, "nesting too deep");
    // Kept below the default size limit, so the error has to come from the depth check. The 10000
    // objects below, at five bytes each, stay under it too.
    std::string hostile(60000, '[');
    EXPECT_EQ(ReadLenient(hostile).error, "nesting too deep");
    std::string objects;
    for (int i = 0; i < 10000; ++i) objects += "{'a':";
    EXPECT_EQ(ReadLenient(objects).error, "nesting too deep");
    // A caller cannot lift the depth bound past what the stack affords.
    std::string veryDeep(100000, '[');
    // The larger byte limit lets 100000 brackets past the size check, which leaves the depth rule
    // to be tested.
    EXPECT_FALSE(ReadLenient(veryDeep, {.maxBytes = 1 << 20, .maxDepth = 1 << 30}).ok());

    // 70002 bytes holding just an empty array: the size limit counts whitespace as well, and
    // raising it is enough to make the same text pass.
    std::string huge = "[" + std::string(70000, ' ') + "]";
    EXPECT_EQ(ReadLenient(huge).error, "text too large");
    EXPECT_TRUE(ReadLenient(huge, {.maxBytes = 1 << 20}).ok());
}

TEST(LenientJson, ReadsWhatEditorsWrite) {
    // A byte-order mark before the text, and numbers too small to tell from zero.
    auto r = ReadLenient("\xEF\xBB\xBF{'a': 1e-400, 'b': -2.5e-999, 'c': 0.000000001e-320, 'd': 1e-300}");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ((*r.value)["a"].get<double>(), 0.0);
    EXPECT_EQ((*r.value)["b"].get<double>(), 0.0);
    // Negative zero compares equal to 0.0, so the sign needs a check of its own.
    EXPECT_TRUE(std::signbit((*r.value)["b"].get<double>()));
    EXPECT_EQ((*r.value)["c"].get<double>(), 0.0);
    EXPECT_EQ((*r.value)["d"].get<double>(), 1e-300);
    // Still refused: a number too large, a mark anywhere else, half a mark.
    for (const char* text : {"1e400", "-12.5e99999",
                             "[\xEF\xBB\xBF"
                             "1]",
                             "\xEF\xBB"
                             "1"})
        EXPECT_FALSE(ReadLenient(text).ok()) << text;
}

TEST(DocumentJson, HoldsTheLimitsAndRefusesTextAfterANul) {
    using engine::json::ReadDocument;
    const engine::json::ReadLimits limits{.maxBytes = 1000, .maxDepth = 4};
    EXPECT_TRUE(ReadDocument(R"({"a": [[["x]]]["]]]})", limits).ok()) << "brackets in strings do not count";
    // The third argument permits comments, and brackets inside one do not add to the depth. Four
    // levels is exactly the limit.
    EXPECT_TRUE(ReadDocument("[[[[]]]] // a comment [[[[", limits, true).ok());
    const struct {
        std::string text;
        const char* error;
    } bad[] = {
        {"[[[[[]]]]]", "nested deeper than 4 levels"},
        {std::string(100000, '['), "too large"},
        {std::string(500, '['), "nested deeper than 4 levels"},
        {std::string("{\"a\": 1}") + '\0' + "garbage", "NUL byte at byte 8"},
        {"{\"a\": 1} x", "not valid JSON"},
        {"{'a': 1}", "not valid JSON"},  // the lenient reader's forms are not for these files
        {"[1] // comment", "not valid JSON"},
    };
    for (const auto& [text, error] : bad) {
        auto r = ReadDocument(text, limits);
        EXPECT_FALSE(r.ok()) << text.substr(0, 40);
        EXPECT_NE(r.error.find(error), std::string::npos) << r.error;
    }
}

TEST(JsonWriter, StreamingMatchesTree) {
    const std::string tricky = "a\"b\\c\n\x01\x1f/\xC3\xA9\x7f";
    StreamWriter w;
    w.StartObject()
        .Key("s")
        .String(tricky)
        .Key("n")
        .Int(-42)
        .Key("b")
        .Bool(true)
        .Key("z")
        .Null()
        .Key("o")
        .StartObject()
        .Key("x")
        .Int(1)
        .Key("y")
        .StartArray()
        .Int(1)
        .String("2")
        .StartObject()
        .EndObject()
        .EndArray()
        .EndObject()
        .Key("e")
        .StartObject()
        .EndObject()
        .EndObject();
    // Members are added in the order the stream wrote them, because the comparison is on the text
    // and a different order would fail.
    Json tree = Json::object();
    tree["s"] = tricky;
    tree["n"] = -42;
    tree["b"] = true;
    tree["z"] = nullptr;
    tree["o"] = Json::object();
    tree["o"]["x"] = 1;
    tree["o"]["y"] = Json::array({1, "2", Json::object()});
    tree["e"] = Json::object();
    EXPECT_EQ(w.str(), WriteCompact(tree));
    EXPECT_EQ(WriteCompact(tree).substr(0, 32), "{\"s\":\"a\\\"b\\\\c\\n\\u0001\\u001f/\xC3\xA9\x7f\"");
}

TEST(JsonWriter, InvalidUtf8IsReplacedNotThrown) {
    // The byte FF cannot occur in UTF-8. It is written as EF BF BD, the replacement character
    // U+FFFD, and the valid text before it is kept.
    Json v = std::string("ok\xFF");
    EXPECT_NO_THROW(WriteCompact(v));
    EXPECT_EQ(WriteCompact(v), "\"ok\xEF\xBF\xBD\"");
}
