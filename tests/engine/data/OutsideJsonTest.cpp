// Designer data and string tables come from files anyone can edit: whatever the text, the
// reader answers with a DataError naming the file (and the field), never with a crash.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/DataReader.h"
#include "engine/data/JsonText.h"

using engine::DataError;
using engine::DataReader;

namespace {

// Nested(3) gives "[[[]]]".
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The message of the DataError that reading `key` as `what` throws, or "" when none is thrown.
std::string ErrorOf(const std::string& text, const std::string& what) {
  // The opening itself is inside the try, since FromText already refuses bad text; an empty `what`
  // reads no field and so tests the opening alone. Another type of exception is not caught here
  // and fails the test that called.
  try {
    DataReader r = DataReader::FromText(text, "data/x.json");
    if (what == "int") r.Int("v");
    if (what == "float") r.Float("v");
    if (what == "ints") r.Ints("v");
    if (what == "floats") r.Floats("v");
    if (what == "has") r.Has("v");
  } catch (const DataError& e) {
    return e.what();
  }
  return "";
}

TEST(OutsideJson, TextsTheLibraryCannotTakeAreRefusedWithTheFileNamed) {
  struct Case {
    std::string text;
    const char* says;
  } cases[] = {
      {R"({"v": 1e400})", "number overflow"},
      {R"({"v": -1e400})", "number overflow"},
      {"{\"v\": \"\xff\xfe\"}", "not valid JSON"},
      {R"({"v": )", "not valid JSON"},
      {"[" + Nested(100000) + "]", "nested more than 64 levels"},
  };
  for (const Case& c : cases) {
    std::string e = ErrorOf(c.text, "");
    EXPECT_NE(e.find("data/x.json"), std::string::npos) << e;
    EXPECT_NE(e.find(c.says), std::string::npos) << c.text.substr(0, 40) << " -> " << e;
  }
  // Sixty arrays inside one object make 61 levels, under the limit of 64.
  EXPECT_EQ(ErrorOf("{\"a\": " + Nested(60) + "}", ""), "") << "deep enough for any real file";
  EXPECT_EQ(ErrorOf(R"({"s": "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"["})", ""), "")
      << "brackets inside strings do not count";
}

TEST(OutsideJson, NumbersAreCheckedIntoTheirTargetType) {
  // The integers sit on both sides of the edges of a 32-bit int. 4294967346 is 2^32 + 50 and would
  // quietly become 50 if it were cut to 32 bits; 18446744073709551615 would become -1. For floats
  // the edge is near 3.4e38, so 3.0e38 passes and -1e39 does not. In lists the message gives the
  // index from zero, so 'v[1]' is the second entry.
  struct Case {
    const char* text;
    const char* what;
    const char* says;  // "" when the value is fine
  } cases[] = {
      {R"({"v": 4294967346})", "int", "field 'v': the integer 4294967346 is beyond the range of an int"},
      {R"({"v": 2147483648})", "int", "beyond the range of an int"},
      {R"({"v": -2147483649})", "int", "beyond the range of an int"},
      {R"({"v": 18446744073709551615})", "int", "beyond the range of an int"},
      {R"({"v": 2147483647})", "int", ""},
      {R"({"v": -2147483648})", "int", ""},
      {R"({"v": 1e300})", "float", "field 'v': the number 1e+300 is beyond the range of a float"},
      {R"({"v": -1e39})", "float", "beyond the range of a float"},
      {R"({"v": 3.0e38})", "float", ""},
      {R"({"v": [1, 4294967296]})", "ints", "field 'v[1]'"},
      {R"({"v": [0.5, 1e300]})", "floats", "field 'v[1]'"},
  };
  for (const Case& c : cases) {
    std::string e = ErrorOf(c.text, c.what);
    // An empty `says` demands no error at all; searching for "" would succeed in any message and
    // check nothing.
    if (*c.says == 0)
      EXPECT_EQ(e, "") << c.text;
    else
      EXPECT_NE(e.find(c.says), std::string::npos) << c.text << " -> " << e;
  }
}

TEST(OutsideJson, AFileOfTheWrongTopLevelTypeIsRefused) {
  // An array is a valid top level, so the text opens and the error comes with the first read by
  // field name. A bare string is refused at the opening, with no field read.
  EXPECT_NE(ErrorOf(R"([1, 2, 3])", "has").find("expected an object to hold this field, found an array"), std::string::npos);
  EXPECT_NE(ErrorOf(R"("text")", "").find("expected an object or an array at the top"), std::string::npos);
  // A missing field is an ordinary answer for Has, not an error.
  EXPECT_EQ(ErrorOf(R"({"w": 1})", "has"), "");
}

TEST(OutsideJson, ABoundedExcerptStandsForAStructuredValue) {
  nlohmann::json deep = nlohmann::json::array();
  for (int i = 0; i < 5000; ++i) deep.push_back(i);
  // A flat list of 5000 numbers is summed up by its count, and a long string is cut, so a message
  // that quotes a value stays short whatever the file holds.
  EXPECT_EQ(engine::JsonExcerpt(deep), "[5000 entries]");
  EXPECT_EQ(engine::JsonExcerpt(nlohmann::json(std::string(500, 'x'))).size(), 203u);
}

}  // namespace
