#pragma once
// Layer sets (layer n in bit n - 1), the layer texts of the object dialogs,
// the editor's key tests by feature level, and the font-set table that
// drawing files carry so that texts keep their fonts.
#include <array>
#include <cstdint>
#include <string>

#include "platform/textfile.h"

inline constexpr int32_t ebenenanzahl = 20;
// Mask of layer i at index i (index 0 unused).
extern std::array<int32_t, ebenenanzahl + 1> ebenenbits;

bool ebenebitgesetzt(int32_t bits, int32_t nr);
void ebenennummertext(int32_t nr, std::string& s);
void ebenenauswahlliste(std::string& s);
int32_t ebenenlistenhoehe();
bool zeichentastegedrueckt();
bool xtastegedrueckt();
bool ytastegedrueckt();

// A font slot holds a loaded font; a font's name without its folder; two
// font names equal but for case.
bool schriftslotinbenutzung(int n);
std::string schriftnameohnepfad(const std::string& name);
bool schriftnamengleich(const std::string& a, const std::string& b);
// Stored slot -> current slot; the caller fills it with the identity.
using tzeichensatzzuordnung = std::array<int32_t, 26>;
// Raise plat::IoError when a line cannot be written or read.
void zeichensaetzeschreiben(plat::TextFile& f);
// The number of slots the table lists (the lines it takes are 1 + 4 per slot).
int32_t zeichensaetzeanzahl();
// False when no slot is free or a stroke font cannot be loaded; every line
// of the table has been read by then. Entries naming a slot outside 0..25
// are skipped.
bool zeichensaetzelesen(plat::TextFile& f, const std::string& dateiname, tzeichensatzzuordnung& zuordnung,
                        int32_t& zeilen);
