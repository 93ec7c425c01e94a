#pragma once
// Helpers of the steel profile table that its file code and its editor share.
#include <cstdint>
#include <string>

#include "calc/bodin1993.h"

namespace bodintabelle {

// A profile's name as its line holds it: leading blanks dropped; a name the
// editor could not take is refused (dateiungeeignet).
std::string profilname(const std::string& zeile);
// The names as the entries of a drop-down; a "|" would split an entry.
std::string namensliste(int32_t anza, const tbohltraeger_1993& a);
// The first row equal to p, 0 when none is.
int32_t gleicheszeile(int32_t anza, const tbohltraeger_1993& a, const rbohltraeger_1993& p);
// Hundredths, an exact half to the even neighbour.
double aufhundertstel(double c);
// c must be a multiple of 0.1 mm: its text with two decimals ends in "0".
bool zehntelmm(double c);
double eindezimal(double v);
// Checks a working table: rows 1..anza exist.
bool tabelleok(int32_t anza, const tbohltraeger_1993& a);

}  // namespace bodintabelle
