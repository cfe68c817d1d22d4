#include "shell/Base64.h"

#include <gtest/gtest.h>

namespace {

struct Vector {
    const char* plain;
    const char* encoded;
};

// RFC 4648, section 10, plus bytes that need every bit of the alphabet's top end.
constexpr Vector kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {"\xFB\xFF\xBF", "+/+/"},
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(v.encoded);
        EXPECT_EQ(Base64::Encode(v.plain), v.encoded);
        EXPECT_EQ(Base64::Decode(v.encoded), v.plain);
    }
}

TEST(Base64, DecodeSkipsWhiteSpaceAnywhere) {
    EXPECT_EQ(Base64::Decode(" Zm9v\r\nYmE=\n"), "fooba");
    EXPECT_EQ(Base64::Decode("Z g = =\t"), "f");
    EXPECT_EQ(Base64::Decode(" \n "), "");
}

TEST(Base64, DecodeRefusesBrokenText) {
    const char* broken[] = {
        "Zm9",      // a group cut short
        "Zm9v!",    // outside the alphabet
        "Zm9vYg=",  // padding cut short
        "Z===",     // too much padding
        "Zg==Zm9v", // data after the padded end
        "=Zm9",     // padding first
        "Zm-v",     // the URL-safe alphabet is not this one
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Base64::Decode(text).has_value());
    }
}

} // namespace
