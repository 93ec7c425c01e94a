#pragma once
// The icon bar of the editor: its window class, the picture files and the
// pressed states of its groups.
#include <cstdint>
#include <string>

class tmincad;

// Registers the bar's window class once.
void ikonklasseregistrieren(const std::string& klasse);
// The picture of position k (1..45) without ".png"; greyed: its greyed
// picture, empty when it has none.
std::string ikonbildname(int32_t k, bool grau);
// The button with this id shows the pressed state of its group.
bool ikongedrueckt(int32_t id);
// The command's button is greyed now.
bool ikongrau(const tmincad& m, int32_t k);
// The bar as it looks now, as a PNG file.
bool ikonleistebild(const tmincad& m, const std::string& png);
// Whether the user left the bar shown, kept per editor in the settings store
// with its place.
void ikonleistegezeigtmerken(const tmincad& m, bool gezeigt);
bool ikonleistewargezeigt(const tmincad& m);
// Asks whether the hidden layer is to be shown (and shows it on "Yes"); true
// when the layer is visible now.
bool ebeneeinblenden(tmincad& m, int32_t ebene);
// The DXF import of icon 131; the importer lives above the editor and
// installs itself at start-up. Unset, the icon does nothing.
extern void (*ikondxfimport)(tmincad& m);
