/*
 * Compares the text the expression evaluator returns with an expected text, character by
 * character. The tables go through pruefe, which evaluates each row with its own number of
 * decimals; the other tests look at the warning box, at reading a formula into a double and at
 * random input. With 40 decimals a result appears without trailing zeros, while a small count
 * rounds and pads: 1/3*3 gives 0.999999999999999 or 1.00.
 */
#include "util/ausdruck.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport.h"

namespace {

struct Fall {
  const char* ausdruck;
  int stellen;
  const char* erwartet;  // "" = fails
};

// EXPECT lets the remaining rows run after a mismatch, and the message names the expression,
// because the reported line is the same for every row.
void pruefe(const std::vector<Fall>& faelle) {
  for (const Fall& f : faelle) {
    EXPECT_EQ(ausdruckauswerten(f.ausdruck, f.stellen), f.erwartet)
        << "\"" << f.ausdruck << "\" with " << f.stellen << " decimals";
  }
}

// Powers group from the left: 2^3^2 is 8^2 = 64 and not 2^9 = 512. A leading sign belongs to the
// number before the power is taken, so -2^2 is (-2)^2 = 4. In 1-2*(0-3)+1 the product is -6, and
// subtracting it gives 1+6+1 = 8.
TEST(Ausdruck, PrecedenceAndSigns) {
  pruefe({
      {"2+3*4", 0, "14"},     {"(2+3)*4", 0, "20"},   {"2(3+4)", 0, "14"},
      {"(1+2)(3+4)", 0, "21"}, {"5-3+2", 0, "4"},     {"5-3+7", 0, "9"},
      {"10-2-3", 0, "5"},     {"2--3", 0, "5"},       {"2*-3", 0, "-6"},
      {"--5", 0, "5"},        {"2^3^2", 0, "64"},     {"-2^2", 0, "4"},
      {"3*-2^2", 0, "12"},    {"2**3", 0, "8"},       {"12:4", 0, "3"},
      {"8/2*4", 0, "16"},     {"2-3-4+1", 0, "-4"},   {"2 + 3", 0, "5"},
      {"+5+3", 0, "8"},       {"2^-1", 40, "0.5"},
      // A sign the left operand of a sum carries already, after a "-".
      {"5-(-3)+2", 0, "10"},  {"1-2*(0-3)+1", 0, "8"},
  });
}

// Angles are in degrees and function names ignore case. k takes a following sign with it, so 2*k-4
// is 2*(-0.25) = -0.5.
TEST(Ausdruck, RootsReciprocalsFunctions) {
  pruefe({
      {"3w8", 40, "2"},          {"wurzel(16)", 40, "4"},  {"kehrwert(4)", 40, "0.25"},
      {"2*k-4", 40, "-0.5"},     {"k(4)", 40, "0.25"},     {"2*k4", 40, "0.5"},
      {"sin(30)", 40, "0.5"},    {"arctan(1)", 40, "45"},  {"atan(1)", 40, "45"},
      {"ln(exp(2))", 40, "2"},   {"cos(60)*2", 40, "1"},   {"tan(45)", 40, "1"},
      {"ep(0)", 40, "1"},        {"WURZEL(16)", 40, "4"},  {"Sin(30)", 40, "0.5"},
      {"(k4)", 40, ""},  // a reciprocal inside a bracket is not replaced in time
  });
}

// The value with 14 digits f is 2^56-1; it needs more than the 53 bits of a double and must still
// come back exactly. 2^63-1 has 19 decimal digits and so switches to the exponent form.
TEST(Ausdruck, Hexadecimal) {
  pruefe({
      {"$ff", 0, "255"}, {"#FF", 0, "255"}, {"$ff+1", 0, "256"}, {"(2)$10", 0, "32"},
      {"$ffffffffffffff", 0, "72057594037927935"},
      {"$7fffffffffffffff", 0, "9.22337203685477581E18"},
      {"2$ff", 0, ""},   {"$", 0, ""},      {"1+$", 0, ""},      {"$ff.5", 0, ""},
      {"$g", 0, ""},     {"$ffffffffffffffff", 0, ""},  // beyond a signed 64-bit value
  });
}

// A single number is not cut to 15 digits: 123456789012345678 keeps its 18. The count -3 acts like
// 0.
TEST(Ausdruck, Formatting) {
  pruefe({
      {"1/3*3", 40, "0.999999999999999"},  // 15 significant digits between steps
      {"1/3*3", 2, "1.00"},
      {"2.5", 3, "2.500"},
      {"1234.5", 1, "1234.5"},  // no thousands separator
      {"1,5+1.5", 0, "3"},
      {"2*1e-3", 40, "0.002"},
      {"1e-3*2", 40, "0.002"},
      {"2/3", 4, "0.6667"},
      {"-2/3", 2, "-0.67"},
      {"0.125", 2, "0.13"},      // half away from zero
      {"-0.001", 2, "0.00"},     // no negative zero
      {"0.996", 2, "1.00"},
      {"999.96", 1, "1000.0"},
      {"5", -3, "5"},
      {"1/7", 40, "0.142857142857143"},
      {"123456789012345678", 2, "123456789012345678.00"},
  });
}

// A missing operator multiplies: 2k4 is 2*0.25 = 0.5, and (2).5 is 2*0.5 = 1. 3w(8) is 3 times the
// square root of 8, whereas 3w8 is a cube root.
TEST(Ausdruck, JuxtapositionMultiplies) {
  pruefe({
      {"2pi", 40, "6.28318530717959"},    {"2*pi", 40, "6.28318530717959"},
      {"pi2", 40, "6.28318530717959"},    {"(2)pi", 40, "6.28318530717959"},
      {"2wurzel(9)", 40, "6"},            {"2sin(30)", 40, "1"},
      {"(2)cos(60)", 40, "1"},            {"2k4", 40, "0.5"},
      {"3wurzel8", 40, "2"},              // root operator between numbers
      {"3w(8)", 40, "8.48528137423857"},  // "w(" is the square-root function
      {"3wpi", 40, "1.46459188756152"},   // cube root of pi
      {"2.(3)", 0, "6"},                  {"(2).5", 40, "1"},
  });
}

// 1e15+1 needs 16 digits, so the cut to 15 turns it back into 1000000000000000. 1e15*10 has 17
// digits and is written out; 1e19*10 has 21 and takes the exponent form, where the requested 2
// decimals have no effect. An underflowing product gives 0, not a failure.
TEST(Ausdruck, ExponentsInIntermediateResults) {
  pruefe({
      {"1e15*10", 40, "10000000000000000"},
      {"1e15*10", 2, "10000000000000000.00"},
      {"2e-7*2", 40, "0.0000004"},
      {"2e-7*2", 2, "0.00"},
      {"1/3e20*1e20", 40, "0.333333333333333"},
      {"1e20/1e5", 40, "1000000000000000"},
      {"1e-10*1e10+1", 40, "2"},
      {"1e15+1", 40, "1000000000000000"},
      {"(1e16*2)/4", 40, "5000000000000000"},
      {"2^100/2^99", 40, "2"},
      {"1e-3000*1e-3000", 40, "0"},
      // Beyond 18 digits before the point: mantissa and exponent, zeros kept.
      {"1e19*10", 40, "1E20"},
      {"-1e19*10", 2, "-1E20"},
      {"exp(50)*2", 40, "1.03694110571741E22"},
  });
}

// 1)+(2 has as many opening as closing brackets, so counting alone would not reject it. 2*--3
// fails although --5 is accepted at the start of a text.
TEST(Ausdruck, FailuresGiveEmptyResult) {
  pruefe({
      {"", 2, ""},          {"(1+2", 2, ""},      {"1)+(2", 2, ""},     {"5*", 2, ""},
      {"()", 2, ""},        {"2+()", 2, ""},      {"5/0", 2, ""},       {"ln(0)", 2, ""},
      {"ln(-1)", 2, ""},    {"wurzel(-4)", 2, ""}, {"(-8)^(1/3)", 2, ""}, {"-8^(1/3)", 2, ""},
      {"k0", 2, ""},        {"kk4", 2, ""},       {"0w8", 2, ""},       {"0^-1", 2, ""},
      {"exp(100000)", 2, ""}, {"1e5000", 2, ""},  {"2e", 2, ""},        {"abc", 2, ""},
      {"1.2.3", 2, ""},     {"2*--3", 2, ""},     {"1..2", 2, ""},      {"e5", 2, ""},
      {"x", 2, ""},         {"2+*3", 2, ""},      {"(2)(", 2, ""},      {"sin", 2, ""},
  });
}

TEST(Ausdruck, WarningOnlyWhenAsked) {
  tvktest::Responder antwort;
  EXPECT_EQ(ausdruckauswerten("1,5+", 2, false), "");
  EXPECT_TRUE(antwort.boxes.empty());

  EXPECT_EQ(ausdruckauswerten("1,5+1", 2, true), "2.50");
  EXPECT_TRUE(antwort.boxes.empty());

  std::string ergebnis = "alt";
  ausdruckauswerten("1,5+", 2, true, ergebnis);
  EXPECT_EQ(ergebnis, "");
  ASSERT_EQ(antwort.boxes.size(), 1u);
  EXPECT_EQ(antwort.boxes[0].caption, "Warnung");
  // The box quotes the text after the comma became a point, so the typed 1,5+ appears as 1.5+.
  EXPECT_EQ(antwort.boxes[0].text, "Ausdruck konnte nicht augewertet werden:\n1.5+");
  EXPECT_EQ(antwort.boxes[0].buttons, std::vector<int>{plat::IDOK});
}

TEST(Ausdruck, Zahllesenformel) {
  double x = -1;
  EXPECT_TRUE(zahllesenformel(" 3,5 ", x, true));
  EXPECT_EQ(x, 3.5);
  EXPECT_TRUE(zahllesenformel("2*pi", x, true));
  // Exact equality holds because the value carries 15 digits; 2*pi computed directly as a double
  // would be 6.283185307179586.
  EXPECT_EQ(x, 6.28318530717959);
  EXPECT_TRUE(zahllesenformel("1/3e20*1e20", x, true));
  EXPECT_EQ(x, 0.333333333333333);
  EXPECT_TRUE(zahllesenformel("1e19*10", x, true));
  EXPECT_EQ(x, 1e20);

  // The last argument decides what a failure does to x: false keeps the 7, true stores 0.
  x = 7;
  EXPECT_FALSE(zahllesenformel("abc", x, false));
  EXPECT_EQ(x, 7);
  EXPECT_FALSE(zahllesenformel("abc", x, true));
  EXPECT_EQ(x, 0.0);
  x = 7;
  EXPECT_FALSE(zahllesenformel("1e30*1e30", x, true));  // beyond what a field accepts
  EXPECT_EQ(x, 0.0);
}

// Random short texts of the input alphabet: the evaluator must neither crash
// nor throw, and what it returns must be a plain number text.
TEST(Ausdruck, RandomInputNeverCrashes) {
  const std::vector<std::string> teile = {
      "0", "1", "2", "7", "9", ".", ",", "e", "m", "+", "-", "*", "/", "^", "w", "k",
      "(", ")", "$", "a", "f", "pi", "sin", "cos", "tan", "ln", "exp", "wurzel",
      "kehrwert", "#", ":", "**", " ", "e-", "E+", "x", "P", "\xc3\xa4"};
  // The fixed seed and the plain modulo give the same texts on every run, because the standard
  // prescribes the sequence of mt19937.
  std::mt19937 zufall(4711);
  // Accepts an optional minus, digits with at most one point, and an optional E with an optional
  // minus and at least one digit: -1E20 passes, 1E+20 does not.
  auto istzahltext = [](const std::string& s) {
    size_t i = s.empty() || s[0] != '-' ? 0 : 1;
    size_t ziffern = 0;
    bool punkt = false;
    for (; i < s.size() && s[i] != 'E'; ++i) {
      if (s[i] >= '0' && s[i] <= '9') {
        ++ziffern;
      } else if (s[i] == '.' && !punkt) {
        punkt = true;
      } else {
        return false;
      }
    }
    if (i < s.size()) {  // exponent
      ++i;
      if (i < s.size() && s[i] == '-') ++i;
      if (i == s.size()) return false;
      for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    }
    return ziffern > 0;
  };
  int berechnet = 0;
  for (int n = 0; n < 20000; ++n) {
    std::string ausdruck;
    int laenge = 1 + static_cast<int>(zufall() % 10);
    for (int i = 0; i < laenge; ++i) ausdruck += teile[zufall() % teile.size()];
    // Gives -2 to 42. The cast comes first because 0 - 2 would wrap in unsigned arithmetic.
    int stellen = static_cast<int>(zufall() % 45) - 2;
    std::string ergebnis;
    ASSERT_NO_THROW(ausdruckrechnen(stellen, ausdruck, ergebnis)) << ausdruck;
    if (ergebnis.empty()) continue;
    ++berechnet;
    EXPECT_TRUE(istzahltext(ergebnis)) << "\"" << ausdruck << "\" gave \"" << ergebnis << "\"";
  }
  EXPECT_GT(berechnet, 100);  // the generator does reach valid expressions
}

}  // namespace
