#pragma once
// The sheet paint: the kernel set up for a sheet in millimetres, the cut
// marks and the frame, the page mini-CAD's lower layers, the legend boxes and
// the system drawing, the mini-CAD's upper layers, in this fixed order. The
// same routine serves the screen and every output device: the caller selects
// the device (welchegraphik) before it calls.
#include <cstdint>
#include <string>

// Draws the sheet; nothing while keinedaten is set. Always true.
bool blattzeichnen(const std::string& plotname, bool flag);
// The paint callback of the outputs: blattzeichnen(cad_datei, true).
void blattzeichnen();

// The parts of the sheet that belong to other units plug in here while they
// exist; an empty slot draws nothing.
struct tblatthooks {
  // The page mini-CAD.
  bool (*mincad_zuerstzuletzt)() = nullptr;  // getmitmincadzuerstzuletzt
  // initgrundwerte with the sheet's page mapping and this plot name.
  void (*mincad_initgrundwerte)(const std::string& plotname) = nullptr;
  void (*mincad_paint_zuerst)() = nullptr;
  void (*mincad_paint_zuletzt)() = nullptr;
  void (*mincad_paint)(int32_t modus) = nullptr;
  // The boxes and the system drawing, called in this order.
  void (*windlegende)() = nullptr;
  void (*stahlbetonlegende)() = nullptr;
  void (*summevlegende)() = nullptr;
  void (*systemlegende_neu)() = nullptr;  // modus_mebgs = 5
  void (*systemlegende_alt)() = nullptr;  // otherwise
  void (*dateinamenlegende)() = nullptr;
  void (*eingabedaten)() = nullptr;
  void (*ergebnislegende)() = nullptr;
};
extern tblatthooks blatthooks;
