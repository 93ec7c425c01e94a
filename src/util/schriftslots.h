#pragma once
// The 26 font slots every text names by number: a slot holds a stroke font
// (glyphs loaded by the plotting kernel) or a Windows font (a description,
// turned into a font of the current output device and measured there).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dc.h"
#include "platform/textfile.h"

inline constexpr int schriftslotanzahl = 26;
// Windows fonts are created at this cell height and scaled by the kernel.
inline constexpr int32_t schriftgrundhoehe = 255;

struct strich {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// One glyph of a stroke font; anzahl == striche.size().
struct zeicheneintrag {
  int16_t breite = 0;
  int16_t anzahl = 0;
  std::vector<strich> striche;
};

struct t_char_vec {
  int16_t sperrung = 0;
  int16_t maxhoehe = 0, maxbreite = 0, oberlaenge = 0, mittellaenge = 0, unterlaenge = 0, versalhoehe = 0;
  uint8_t artset = 0;  // 1 Windows font, 0 stroke font
  bool charsetgeladen = false;
  // A stroke font known by its name alone: a load did not find or could not
  // read it. Its texts keep the slot and are drawn in another font; the font
  // tables name it, so that a later load that finds it draws them in it.
  bool nurname = false;
  std::string charname;
  std::array<zeicheneintrag, 256> c{};
};

// Advances (fractional device units at the cell height) and metrics of one
// Windows font description, measured from the font itself once per run of
// the program: the Windows-1252 repertoire at once, any other character the
// first time it is written. Codes below 32 have no width.
class tschriftmass {
 public:
  explicit tschriftmass(const plat::LogFont& lf);
  bool gueltig() const { return gueltig_; }
  const plat::TextMetric& metrik() const { return tm_; }
  double breite(uint32_t code);
  double operator[](uint32_t code) { return breite(code); }
  // The ink of the tallest letters above the baseline and of the deepest
  // below it, in the units of the metrics.
  double tinteoben() const { return tinteoben_; }
  double tinteunten() const { return tinteunten_; }

 private:
  plat::LogFont lf_;
  plat::TextMetric tm_;
  bool gueltig_ = false;
  double tinteoben_ = 0, tinteunten_ = 0;
  std::array<double, 256> latin_{};
  std::array<bool, 8> latingemessen_{};
  std::unordered_map<uint32_t, double> weitere_;
};

// The kept measurement of a description at the cell height 255 and
// direction 0 (its height and direction do not count).
tschriftmass& schriftmass(const plat::LogFont& lf);

extern std::array<std::unique_ptr<plat::LogFont>, schriftslotanzahl> schriftlogfont;
extern std::array<std::unique_ptr<t_char_vec>, schriftslotanzahl> schriftvektor;
extern std::array<plat::Hfont, schriftslotanzahl> schriftgrundhandle;
extern std::array<plat::Hfont, schriftslotanzahl> schrifthandle;
// The widths of each slot's Windows font; nullptr until it is measured.
extern std::array<tschriftmass*, schriftslotanzahl> schriftbreiten;
extern std::array<bool, schriftslotanzahl> schriftvermessen;
extern std::array<int32_t, schriftslotanzahl> schriftascent;
extern std::array<double, schriftslotanzahl> schrifthoehenfaktor;
extern std::array<double, schriftslotanzahl> schriftgrundlinie;
extern std::array<double, schriftslotanzahl> schriftmassfaktor;  // 0: not measured yet
extern std::vector<std::string> schriftnamen;  // installed fonts, sorted
// The pitch of the Windows fonts: 1 as the face is, below 1 condensed. The
// kernel's advances and the fonts selected follow it.
extern double schriftlaufweite;

// What the output device makes of a slot's Windows font for the text being
// typed: the kernel's height (hoehe x massstab pixels) and direction. The
// slot's description keeps the values it was given (a file's, the font
// dialog's), which the font tables write, whatever was painted last.
struct tschriftgeraet {
  int32_t hoehe = schriftgrundhoehe;
  double massstab = 1.0;
  int32_t richtung = 0;
};
extern std::array<tschriftgeraet, schriftslotanzahl> schriftgeraet;
// The slot's description with the device's height, scale and direction.
plat::LogFont geraeteschrift(int n);

// The first line of a slot's text record.
inline constexpr const char* schriftslotkennung = "ZOVUVIZ Vers. 3.11";

void schriftslotsinit();
void schriftslotstandard(int n);
// Copies the 13 numbers; the face name is cut to the 31 characters a font
// description holds.
void logfontsetzen(plat::LogFont& ziel, const plat::LogFont& quelle, const std::string& name);
// The face name cut to 31 characters.
std::string schriftnamekurz(const std::string& name);
// italic -1 and weight <= 0 keep the description's values; the device's
// height goes back to the cell height.
void setzeschriftslot(int n, const std::string& name, int italic, int weight);
// A new current font from the slot's description, selected into aktdc (the
// base font is selected while the old current font is deleted).
void schriftslotwaehlen(int n);
void schriftslotvermessen(plat::Hdc dc, int n);
// False for slots 0 and 1, which are never freed.
bool schriftslotfreigeben(int n);
// The slot holds a font, loaded or by name alone: no other font may take it.
bool schriftslotvergeben(int n);
// Slot n (2..25) keeps the stroke font name by its name alone; its glyphs go.
void schriftslotnurname(int n, const std::string& name);
bool schriftdialog(plat::Hwnd owner, int n);
// Raise plat::IoError on a failed write or read; a record that is not three
// lines with twelve integers in their ranges is refused and leaves the slot
// unchanged.
void schriftslotschreiben(plat::TextFile& f, int n);
void schriftslotlesen(plat::TextFile& f, int n);
// The same record read into lf; lf is changed only when the record is whole.
void schriftslotlesen(plat::TextFile& f, plat::LogFont& lf);
void schriftenliste();

// The font table as the program's start left it (which font each slot
// holds, and its description), taken once the start has loaded its fonts.
void schrifttabellegrundstand();
// The table a data file's page drawing starts from, whatever the file before
// left in it: a slot holding the font it held at the start gets the start's
// description back (a file's heights and weights go), and a slot filled
// since whose font benutzt(slot) does not claim is freed.
void schrifttabellezurgrundstand(const std::function<bool(int)>& benutzt);
// The slots as they stand, fonts and descriptions; calling the result puts
// them back (a load that fails).
std::function<void()> schrifttabellesichern();

// Start of a run: metrics, flags and handles cleared, slot 0 reset to the
// default description.
void schriftslotsstart();
// Before every repaint and at the end: all font handles deleted and the
// measured flags cleared; the kept measurements of the fonts stay.
void schriftslotsaufraeumen();
