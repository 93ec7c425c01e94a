#pragma once
// The file and colour dialogs every file name and colour the user picks goes
// through, and the colour-table helpers (hue scale, HSV gradient, RGB/HSV).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"
#include "util/werttypen.h"

// A window that owns the file dialogs instead of blattfenster (none: the sheet).
extern plat::Hwnd dateidialogbesitzer;
// The 16 custom colours of the colour dialog, kept while the program runs.
extern std::array<plat::ColorRef, 16> eigenefarben;
// The name shown in the caption of the colour dialog while it is open
// ("Farbe: " + name); empty for the standard caption.
extern std::string farbdialogname;
// Picture kinds the picture dialog offers besides the raster formats.
extern bool mitpdfbildern, mitdxfbildern;

// The path argument carries the folder and the file type (folder, separator,
// "*" and the extension); name the proposed file. On OK both receive the
// chosen full path; on cancel both stay.
bool dateispeichernunter(std::string& pfad, std::string& name);
bool dateiwaehlen(std::string& pfad, std::string& name);
// Several files: the list receives their full paths, pfad the chosen folder
// with "*" and the old extension.
bool dateienwaehlen(std::string& pfad, std::vector<std::string>& liste);
bool grafikdateiwaehlen(std::string& pfad, std::string& name);
// Caption, OK and Cancel text of the next file dialog; empty texts leave that part.
void dateidialogtexte(const std::string& titel, const std::string& oktext, const std::string& abbruchtext);

// sc = 0: the name, translated, goes into the dialog's caption.
bool farbewaehlen(uint8_t& r, uint8_t& g, uint8_t& b, const std::string& name, int32_t sc);
// The same; an empty name is not translated.
bool farbewaehlen2(uint8_t& r, uint8_t& g, uint8_t& b, const std::string& name, int32_t sc);
// The colour of pen n of stifttabelle.
bool stiftfarbewaehlen(int32_t n, const std::string& name, int32_t sc);

void farbentauschen(int32_t a, int32_t b);
// farbtabelle 1..n: red, yellow, green, cyan, blue.
void farbtonskala(bool umgekehrt, int32_t n);
// farbtabelle 1..n: HSV gradient from colour 1 to colour 2.
void farbverlauf(bool umgekehrt, uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2, int32_t n);
// Colour k of that gradient, farbtabelle untouched.
void farbverlaufsfarbe(uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2, int32_t k, int32_t n,
                       rcolor_ext& farbe);
// Hue in degrees (0 <= h < 360), saturation and value 0..1.
void rgbinhsv(uint8_t r, uint8_t g, uint8_t b, double& h, double& s, double& v);
// A hue outside 0 <= h < 360 leaves r, g, b unchanged.
void hsvinrgb(uint8_t& r, uint8_t& g, uint8_t& b, double h, double s, double v);
