#pragma once
// Pieces the text dialogs share: the font list and the x value as date.
#include <cstdint>
#include <string>

// The font drop-down: slot 0's file name standing for slot 1, then every
// loaded slot 2..25 in slot order, a Windows font marked " (k)" italic,
// " (f)" bold, no two entries with the same name. sel receives the entry of
// slot chsetnr (1 when not listed).
std::string schriftliste(int32_t chsetnr, int32_t& sel);
// The slot of entry eintrag of that list (1 for entry 1 or one past the end).
int32_t schriftausliste(int32_t eintrag);
// The same for a text in slot eigener: the entry preselected for it keeps its
// own slot, so that a dialog confirmed unchanged leaves the text's font.
int32_t schriftausliste(int32_t eintrag, int32_t eigener);

// The x value as the model's date and time text (no time at midnight).
std::string datumzeittext(double wert);
// Reads "d.m.y[ h:m[:s]]"; false (wert unchanged) for anything else.
bool textzudatumzeit(const std::string& text, double& wert);
