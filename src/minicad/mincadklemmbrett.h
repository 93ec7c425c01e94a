#pragma once
// The editors' clipboard record ("MC-Klemmbrett 06"): the fonts the texts
// use, the view of the copying editor and the objects, one value per line,
// under the program's private clipboard format only. Any process can put a
// record there: a paste reads it whole into new objects first, then loads
// the fonts its texts use, and touches the drawing only when all was sound.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cadmodel/ebenen.h"
#include "platform/dc.h"
#include "util/klemmbrett.h"

struct tMincadKlemmbrettzeichensatze {
  int32_t chsetnr = 0;  // listed: the record's slot; to load: the slot of this program
  int32_t artset = 0;   // 1 Windows font, 0 stroke font
  std::string name;     // stroke font: full path; Windows font: face name
  plat::LogFont myfont;
};

// Clipboard slot -> slot of this program.
using tklemmschriftzuordnung = std::array<int32_t, 26>;

class tMincadKlemmbrett : public tklemmbrett {
 public:
  tMincadKlemmbrett();
  virtual ~tMincadKlemmbrett() = default;

  virtual bool checkklemmbrett();
  virtual bool klemmbrettspeichern(bool ausschneiden);
  virtual bool klemmbrettladen();
  virtual void aendereitems();
  virtual void setzekennung(const std::string& ns) { klem_kennnung = ns; }
  virtual void selektiertzuruecksetzen();

  void puttzeichensaetze();
  // Reads the font block into gelisteteschriften (kcharset: its count);
  // false when it is malformed.
  bool getzeichensaetze(int32_t& kcharset);
  // Maps the listed slots that the pasted texts use (benutzt) to slots of
  // this program and lists the fonts to load: 0 nothing to load, 1 fonts to load.
  int32_t zeichensaetzezuordnen(const tschriftslotmenge& benutzt, tklemmschriftzuordnung& zkazkb);
  void puttxmabymab();
  bool getxmabymab(double& nxma, double& nyma, double& nxmb, double& nymb);

  std::string klem_kennnung = "MC-Klemmbrett 06";
  // The fonts a record lists, each with the slot it has there.
  std::vector<tMincadKlemmbrettzeichensatze> gelisteteschriften;
  int32_t anzneuzuladenezeichensaetze = 0;
  std::vector<tMincadKlemmbrettzeichensatze> neuzuladenezeichensaetze;  // from index 1
  // The last paste found no free slot for a font: its texts went to slot 1.
  bool schriftslotsvoll = false;
};

// Most objects one record may bring.
inline constexpr int32_t maxklemmobjekte = 100000;

// The one record object of all editors (made with the first editor, freed
// with the last).
extern tMincadKlemmbrett* mymincadklemmbrett;
