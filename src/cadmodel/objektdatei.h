#pragma once
// The two serialisations of a drawing object: the text record of drawing and
// data files, and the clipboard record of one value per line. The readers
// take untrusted text: every count is checked against its limit and against
// the lines present, every number must parse, and a refused record set leaves
// the caller's objects as they were.
#include <string>
#include <vector>

#include "cadmodel/objekt.h"
#include "util/klemmbrett.h"

// Limits of the counts a record may carry.
inline constexpr int32_t maxtabellenspalten = 8;
inline constexpr int32_t maxtabellenzeilen = 20;
inline constexpr int32_t maxebene = 20;

// Appends the object's text record (kind line, count line, value lines).
// Nothing for a deleted object, kinds 0 and 6 and a picture without a file.
void objektsatzschreiben(const tobjekt_mincad& o, std::vector<std::string>& zeilen);

// Reads one object's record from the count line at zeilen[pos] on; o already
// has its kind. On success pos is the first line after the record. False with
// a message naming the line (1-based) when the record is refused; o may then
// hold part of it and is to be dropped by the caller.
bool objektsatzlesen(tobjekt_mincad& o, const std::vector<std::string>& zeilen, size_t& pos, std::string& fehler);

// All records of the lines from pos to the end: kind lines "art & ebene" with
// their records; records of kinds above 8 are passed over by their count. The
// objects replace liste only when every record was read.
bool objektsaetzelesen(const std::vector<std::string>& zeilen, size_t pos, std::vector<tobjekt_mincad>& liste,
                       std::string& fehler);

// Appends the object's clipboard record, kind first; nothing when deleted.
void objektklemmschreiben(const tobjekt_mincad& o, tklemmbrett& ck);

// Reads the values after the kind at the clipboard's cursor into o, which has
// the kind already; dx, dy move the stored positions. False with a message
// when the record is refused.
bool objektklemmlesen(tobjekt_mincad& o, tklemmbrett& ck, double dx, double dy, std::string& fehler);

// Records from the cursor on: each a kind, its values; a kind 0 or the end of
// the lines closes the set. The objects replace liste only when all were read.
bool objektklemmsaetzelesen(tklemmbrett& ck, std::vector<tobjekt_mincad>& liste, std::string& fehler);
