#pragma once
// Layer sets (layer n in bit n - 1), the layer texts of the object dialogs,
// the editor's key tests by feature level, and the font-set table that
// drawing files carry so that texts keep their fonts.
#include <array>
#include <cstdint>
#include <string>

#include "platform/textfile.h"

class tobjekt_mincad;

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
// Slot 1 holds the standard stroke font, which its texts see as slot 0's
// Windows font while Windows fonts are on: a text stored in another slot
// keeps its font only outside slot 1, so only stored slot 1 is fitted there.
bool schriftslotnimmt(int32_t gespeichert, int slot);
// Stored slot -> current slot; the caller fills it with the identity.
using tzeichensatzzuordnung = std::array<int32_t, 26>;
// The slots that the texts being written name.
using tschriftslotmenge = std::array<bool, 26>;
// Adds the slot of o when o is a live text.
void textschriftslotmerken(const tobjekt_mincad& o, tschriftslotmenge& benutzt);
// The table lists every loaded slot, and a font kept by its name alone
// (schriftslotnurname) where texts being written name its slot.
// Raise plat::IoError when a line cannot be written or read.
void zeichensaetzeschreiben(plat::TextFile& f, const tschriftslotmenge& benutzt = {});
// The number of slots the table lists (the lines it takes are 1 + 4 per slot).
int32_t zeichensaetzeanzahl(const tschriftslotmenge& benutzt = {});
// False when no slot is free or a stroke font cannot be loaded; every line
// of the table has been read by then. A stroke font not found (the user is
// told) or unreadable keeps a slot by its name, and its texts are mapped to
// it. Entries naming a slot outside 0..25 are skipped. A font listed more
// than once takes one slot besides slot 1; a Windows font found in a slot gives it
// the height of its line, so that a save writes the line again.
bool zeichensaetzelesen(plat::TextFile& f, const std::string& dateiname, tzeichensatzzuordnung& zuordnung,
                        int32_t& zeilen);
