#pragma once
// Vertical load-bearing check of the pile: skin friction and base resistance
// from the experience values of EA-Pfähle (bored and driven piles, small
// steel profiles) and of EAU 2012, the soil at the pile base, the design
// resistance against the design action, and the result lines the "Summe V"
// legend box draws. Units: depths m, qc MN/m², cu,k kN/m², qb,k and qs,k
// MN/m² in the tables and kN/m² inside the resistances, forces kN.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "calc/datensatz.h"
#include "util/listen.h"

namespace plat {
class TextFile;
}
struct rbohltraeger_1993;

// The result lines of the check, drawn by the legend box.
class tsumme_v_stringlist : public TStringList {
 public:
  virtual int32_t myadd(const std::string& s);
  int32_t getanztextzeilen() const { return Count(); }
  // Line it (from 1), with the legend's subscript markup when fuerlegende;
  // empty outside the list.
  std::string gettextzeile(int32_t it, bool fuerlegende) const;
  void null() { Clear(); }
  // Replaces s1 in dest by s2 as long as it occurs, at most 21 times.
  static void ersetzestring(const std::string& s1, const std::string& s2, std::string& dest);
};

// One soil layer, from the tiefe of the layer above down to its own.
struct rschichten_summe_v {
  double tiefe = 0.0;
  double spitzendruck_sonde = 0.0;    // qc, MN/m²
  double undr_kohaesion = 0.0;        // cu,k, kN/m²
  double mantelreibung_summe_v = 0.0;  // qs,k, kN/m²
  std::string bezei;
};

class tnachweisverttrag {
 public:
  tnachweisverttrag() { null(); }

  void null();
  // The check; myukprofil is the depth of the pile's lower end. mitwarn: the
  // input dialog first and message boxes; fuernochmal: the call comes from
  // the information dialog's "Erneut berechnen". True when the pile is under
  // compression and R,d > N,d.
  bool summe_v_EAU(bool mitwarn, bool fuernochmal, double myukprofil);
  void shownachweis_vertragfehigkeit();
  // Skin friction qs,k in MN/m² for a soil.
  double getpfahlmantelmantelreibung(double qc, double cuk) const;
  // The data-file block; failures and malformed values raise plat::IoError.
  void save(plat::TextFile& f) const;
  bool load(plat::TextFile& f);

  // The input dialog; true when confirmed (values stored).
  bool eingabewerte();
  static void hilfetext(std::string& s);
  // Lines of a help text, each translated as a dialog text, joined by "\r".
  static std::string hilfezeilen(std::initializer_list<const char*> texte);

  // Experience values, MN/m². Base values by level 1..3 (other levels 0).
  double tabellenwert(double oben, double unten) const;
  double spitzendruck_bohrpfahl(int32_t stufe, double qc, double cuk) const;
  double spitzendruck_rammpfahl(int32_t stufe, double qc, double cuk) const;
  double mantelreibung_bohrpfahl(double qc, double cuk) const;
  double mantelreibung_rammpfahl(double qc, double cuk) const;
  static double spitzendruck_eau(double qc);   // MN/m²
  static double mantelreibung_eau(double qc);  // kN/m²
  // The rules and tables of bored piles apply.
  bool bohrpfahlregeln() const;
  // Self weight of the pile of length l, kN.
  double pfahleigengewicht(double l) const;

  // The soil at the pile base: code 0 (suitable), 2 to 6; the base values
  // of the three levels (MN/m²), the means over the base zone and its limits.
  struct fussergebnis {
    int32_t code = 0;
    double basiswert[4] = {0, 0, 0, 0};  // levels 1..3
    double qc_mittel = 0.0, cuk_mittel = 0.0;
    double zvon = 0.0, zbis = 0.0;
  };
  fussergebnis pfahlfussanalyse(double d, double myukprofil);
  void schichtgrenzeeinfuegen(double tiefe);
  std::string fehlertext(int32_t code, const fussergebnis& f) const;

  // Fields in declaration order.
  int32_t kschneu_summe_v = 0;
  std::vector<rschichten_summe_v> schichten_summe_v;  // 0..kschneu_summe_v
  int32_t mantelreibung_mob_ep_mit_qc_cuk = 5;
  int32_t vertikale_tragfaehigkeit_nach_EAU_EAB = 5;
  int32_t nachweis_ohnespitzendruck = 6;
  int32_t tbw_alsbohrpfahl_v_ea_pfaehle = 6;
  int32_t bohrpfahl_alsrammpfahl_v_ea_pfaehle = 6;
  int32_t qc_kleiner_7_5_zulaessig = 6;
  int32_t cuk_kleiner_60_zulaessig = 6;
  int32_t bei_bindigen_boeden_eab = 6;
  double prozentwert_eapfaehle = 0.0;
  double abminderung_spitze_eapfaehle = 1.0;
  double abminderung_mantel_eapfaehle = 1.0;
  double laenge_unter_TF_summe_v = 0.0;
  double erf_einbindung_in_tragfaehige_schicht = 2.5;
  double erf_pfahl_mindestlaenge = 5.0;
  double ausnutzungsgrad_summe_v_vertikaletragfaehigkeit = -1.0;
  double baugrsohle = 0.0;
  std::string bodbezei;

 private:
  // Pile geometry and the kind of experience values (areas m²/m, base m²).
  struct pfahlwerte {
    bool stahl = false, ea = false, bohrregeln = true, etaprofil = false;
    double d = 0.0;
    double ai = 0.0, as = 0.0, aa = 0.0;
    double verhaeltnis = 1.0, eta_b = 1.0, eta_s = 1.0;
  };
  pfahlwerte pfahlermitteln() const;
  double grundflaeche(const pfahlwerte& p) const;
  int32_t schichtbei(double tiefe) const;
  static bool nichttragfaehig(const rschichten_summe_v& s);
};

extern tnachweisverttrag* mynachweisverttrag;
class tfelder;
// The soil values of the shell that travel in the vertical check's block.
struct tbodenwerte {
  double qc = 10.0, cuk = 0.0, qsk = 55.0, qbk = 1.6;
  int32_t direkt = 6;
};
tfelder vertikalblockfelder(tnachweisverttrag& n, tbodenwerte& b);
extern tsumme_v_stringlist* mysumme_v_stringlist;

// The chosen steel profile of the steel design (an empty one while there is none).
const rbohltraeger_1993& summev_profil();

// Globals of the calculation unit read by the vertical load check and the
// Summe V checks (switches 5 yes, 6 no).
