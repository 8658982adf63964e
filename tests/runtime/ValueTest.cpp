/*
 * Pins down the rules that values follow across the program: conversion between numbers and texts,
 * sharing and copying of records, order of keys, and refusal of broken documents. Most tests are
 * tables of an input and its exact result.
 */
#include "runtime/core/Core.h"
#include "runtime/core/Json.h"
#include "runtime/core/Xml.h"
#include "runtime/host/System.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace runtime;

TEST(Numbers, RealToIntegerIsDefinedEverywhere) {
    // Whole numbers wrap at 2^32: 4294967301 is 2^32 + 5 and gives 5, and 2^31 becomes the lowest
    // int. What is not finite gives 0.
    const std::pair<double, int> cases[] = {{-2.9, -2},        {4294967301.0, 5}, {2147483648.0, INT32_MIN},
                                            {NOT_A_NUMBER, 0}, {-INFINITE, 0},    {1e300, 0}};
    for (const auto& [real, whole] : cases)
        EXPECT_EQ(toInt(real), whole) << real;
}

TEST(Numbers, TextsAreReadWholeOrByTheirLeadingNumber) {
    EXPECT_EQ(toNumber(" 0x1F "), 31);
    EXPECT_EQ(toNumber(""), 0);
    EXPECT_TRUE(std::isnan(toNumber("12px")));
    EXPECT_EQ(parseFloat("-.5e1px"), -5);
    EXPECT_EQ(parseInt("12.9"), 12);
    EXPECT_TRUE(std::isnan(parseFloat("nan")));
    EXPECT_EQ(numberToString(-0.0), "0");
    EXPECT_EQ(numberToString(1700000000000), "1700000000000");
}

TEST(Value, CopiesShareAndDeepCopiesDoNot) {
    const Value record = parseJson(R"({"list":[1,"2",null]})");
    const auto shared = Value(record);
    const Value separate = record.deepCopy();
    // Index 4 lies beyond the three elements, so the list grows and index 3 is filled with null.
    // The deep copy was taken before and still has three.
    record["list"].setAt(4, true);
    EXPECT_EQ(toJson(shared), R"({"list":[1,"2",null,null,true]})");
    EXPECT_EQ(separate["list"].size(), 3u);
    EXPECT_EQ(separate["list"][1].toInt(), 2);
    EXPECT_TRUE(separate["nothing"][-1]["deeper"].isUndefined());
}

TEST(Value, LargeRecordKeepsItsOrderAndItsKeysAcrossRemoval) {
    const Value record = Value::record();
    // Keys go in from "40" down to "1", so once "39" is removed the second key is "38".
    for (int i = 40; i > 0; --i)
        record.set(std::to_string(i), i);
    EXPECT_TRUE(record.remove("39"));
    EXPECT_EQ(record.keys()[1], "38");
    EXPECT_EQ(record["7"].toInt(), 7);
    EXPECT_FALSE(record.has("39"));
}

TEST(Documents, HostileInputIsAnError) {
    std::string nested;
    for (int i = 0; i < 100000; ++i)
        nested += "<a>";
    // The long inputs are about depth: 100000 open brackets, and below as many elements that are
    // all properly closed.
    for (const std::string& text :
         {std::string(), std::string("{\"a\":"), std::string("[1] x"), std::string(100000, '[')})
        EXPECT_THROW(parseJson(text), Error);
    for (const std::string& text : {std::string(), std::string("<a><b></a>"), nested + replaceAll(nested, "<", "</")})
        EXPECT_THROW(parseXml(text), Error);
    EXPECT_THROW(urlDecode("a%2"), Error);
}

TEST(System, EveryFormOfALanguageGivesOneId) {
    const std::pair<const char*, const char*> cases[] = {
        {"ja_JP.UTF-8", "ja-JP"}, {"zh_TW", "zh-CN"}, {"ko", "ko-KR"}, {"de_AT@euro", "de-AT"}, {"C.UTF-8", "en-US"}};
    for (const auto& [name, id] : cases)
        EXPECT_EQ(System::languageId(name), id);
}
