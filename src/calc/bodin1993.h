#pragma once
// Steel post design to DIN EN 1993-1-1: the profile table and its file, the
// cross-section classification and the verification of the three design
// situations taken over from the wall model, the result lines, the design
// command with its profile search.
#include <cstdint>
#include <string>
#include <vector>

#include "calc/din1054.h"

namespace plat {
class TextFile;
}

enum r_dpt_oder_rohr : int32_t { dpt_bohl = 0, dpu_rohr = 1 };

// One profile. Dimensions mm, A cm², W cm³, I cm⁴. A tube keeps its outer
// diameter in hoehe and breite_bohle and its wall thickness in t_flansch and t_steg.
struct rbohltraeger_1993 {
  std::string name;
  double ctw_wert_steg = 0.0;
  double ctw_wert_flansch = 0.0;
  double breite_bohle = 0.0;
  double hoehe = 0.0;
  double t_flansch = 0.0;
  double t_steg = 0.0;
  double radius = 0.0;
  double flaeche = 0.0;
  double wider_el = 0.0;
  double wider_pl = 0.0;
  double traegy = 0.0;
  r_dpt_oder_rohr dpt_oder_rohr = dpt_bohl;
  int32_t mystahlsorten = 0;
};

// Rows 1..n; row 0 holds no profile.
using tbohltraeger_1993 = std::vector<rbohltraeger_1993>;

class TForm_BoDIN_1993;

class t_bodin_en1993 {
 public:
  static constexpr int32_t maxprofile = 5000;  // rows the editor and the file allow
  static constexpr size_t namenlaenge = 60;    // characters of a name the editor takes

  // Reads the profile file next to the program silently when it exists.
  t_bodin_en1993();

  // Resets the design data of a data set and chooses the table's first
  // profile, as a new data set has them; the table stays.
  void null();

  // ---- Profile table and its file ----
  static bool sindgleich(const rbohltraeger_1993& a, const rbohltraeger_1993& b);
  // aut: silent start-up read of profname. mithinzu: the user may append.
  bool profload(bool aut, bool mithinzu, int32_t& anza, tbohltraeger_1993& a);
  bool profsave(int32_t anza, const tbohltraeger_1993& a);
  // The file itself. Reading fills only a copy and hands it over on success;
  // anhaengen puts the rows behind the present ones. Failures raise plat::IoError
  // whose text is the reason with the line; a wrong first line gives false.
  bool profdateilesen(const std::string& datei, bool anhaengen, int32_t& anza, tbohltraeger_1993& a) const;
  void profdateischreiben(const std::string& datei, int32_t anza, const tbohltraeger_1993& a) const;
  void standardprofil();
  bool bohltraegerwaehlen(bool mit, int32_t& mynrprofil, rbohltraeger_1993& myaktbohltraeger_1993, int32_t anza,
                          const tbohltraeger_1993& myprofile);
  bool vonhand(int32_t& teile);

  // Editor tools on a working copy (rows 1..anza).
  bool profilesortieren(int32_t anza, tbohltraeger_1993& a);
  bool doppelteloeschen(int32_t& anza, tbohltraeger_1993& a);
  bool profileloeschen(int32_t& anza, tbohltraeger_1993& a, int32_t& nrakt, rbohltraeger_1993& akt);
  // ziel receives 0 for a new row or the row to replace.
  bool profilabrosten(int32_t anza, const tbohltraeger_1993& a, const rbohltraeger_1993& akt, rbohltraeger_1993& neu,
                      int32_t& ziel);
  bool rohrprofilerzeugen(int32_t anza, const tbohltraeger_1993& a, rbohltraeger_1993& neu, int32_t& ziel);
  bool asciiladen(int32_t& anza, tbohltraeger_1993& a);

  // The arithmetic of the tools, open for tests.
  static bool sortiervergleich(const rbohltraeger_1993& a, const rbohltraeger_1993& b, int32_t richtung,
                               int32_t schluessel);
  static void sortieren(int32_t anza, tbohltraeger_1993& a, int32_t richtung, int32_t schluessel);
  static int32_t doppelteentfernen(int32_t& anza, tbohltraeger_1993& a);
  // The double-T p with c mm removed from every surface.
  static rbohltraeger_1993 abgerostet(const rbohltraeger_1993& p, double c);
  struct rohrwerte {
    double d = 0, t = 0, flaeche = 0, traegy = 0, wider_el = 0, wider_pl = 0, statmoment = 0;
  };
  static rohrwerte rohrberechnen(double d, double t);
  // A length with one decimal, or as a whole number when that decimal is 0.
  static std::string kurzzahl(double v);
  // One line of a text import; false when it holds no "#".
  static bool asciizeile(const std::string& zeile, rbohltraeger_1993& p);

  // ---- Design ----
  double getmantelflaeche_ueber_TF_dl() const;
  double getmantelflaeche_unter_TF_dl() const;
  void lastenuebernehmen();
  double getknicklaenge() const;
  double getfy(int32_t i, int32_t grade) const;
  double getepsilon(int32_t i, int32_t grade) const;
  static std::string getstahlname(int32_t grade);
  static double nennfy(int32_t grade);  // -1 outside 1..6
  static bool istlieferbar(int32_t grade, const rbohltraeger_1993& p);
  static std::string lieferbarestahlsorten(const rbohltraeger_1993& p);
  int32_t klasseermitteln(int32_t i, int32_t grade, bool& schubbeulen, int32_t& klassesteg, int32_t& klasseflansch,
                          double n, double m, rbohltraeger_1993& p);
  double getwiderstandsmoment(const rbohltraeger_1993& p, int32_t klasse) const;
  double getmplrd(int32_t i, int32_t grade, int32_t klasse, const rbohltraeger_1993& p) const;
  double getvplrd(int32_t i, int32_t grade, const rbohltraeger_1993& p) const;
  double getnplrd(int32_t i, int32_t grade, const rbohltraeger_1993& p) const;
  static double getwfl(const rbohltraeger_1993& p);
  // Compressed part alpha of the web's clear height in the plastic state (N in kN, fy in N/mm²).
  static double getalpha(const rbohltraeger_1993& p, double n, double fy);
  double getchi(int32_t i, const rbohltraeger_1993& p, double lambda) const;
  int32_t lastfallbemessen(int32_t i, bool show, const rbohltraeger_1993& profil, double& mu, double m, double v,
                           double n, double l);
  // The design normal force of situation i for profile p: the stored force
  // corrected from the self-weight of the profile it was taken over with to
  // that of p.
  double normalkraftfuer(int32_t i, const rbohltraeger_1993& p) const;

  // ---- Result lines and the data-file block ----
  int32_t getanztextzeilen() const { return textefuerlegende.Count(); }
  std::string gettext(int32_t it, bool fuerlegende) const;
  static std::string legendenmarkup(const std::string& zeile);
  void legendeinsklemmbrett();
  void print();
  bool save(plat::TextFile& f) const;
  bool load(plat::TextFile& f);

  // ---- Design command ----
  bool wiebemessen();
  bool bemessungsstart(bool fuerhilfe);
  bool profilfinden();

  // The search proper: designs every row of the type optimal_bohl_oder_rohr
  // silently and collects the rows that pass all three situations. Returns
  // the number of rows examined (of the type and available in the grade).
  struct suchkandidat {
    int32_t zeile = 0;
    double mu = 0.0;
    double flaeche = 0.0;
    int32_t situation = 1;  // governing situation
  };
  int32_t profilsuche(std::vector<suchkandidat>& kandidaten);
  // The best candidate by optimalesprofilfinden_uberflaeche; -1 for none.
  int32_t besterkandidat(const std::vector<suchkandidat>& kandidaten) const;

  // Fields in declaration order.
  int32_t anzbohltraeger_EN_1993 = 1;
  int32_t nrprofil = 1;
  rbohltraeger_1993 aktbohltraeger_1993;
  tbohltraeger_1993 bohltraeger_1993;
  int32_t vonloeschprofil = 1, bisloeschprofil = 1;
  int32_t optimalesprofilfinden = 5;
  int32_t optimalesprofilfinden_uberflaeche = 5;
  int32_t hinteneinfuegen = 6;
  int32_t nrstahlguete = 1;
  uint8_t bo_artprofilesortierennach = 1;
  uint8_t bo_sort_auf_ab = 5;
  uint8_t suche_fyk_red_kl4_kl3_nehmen = 5;
  uint8_t klasse2profil_pl_el = 5;
  std::vector<uint8_t> fyk_red_kl4_kl3_nehmen;  // 1..3
  r_dpt_oder_rohr optimal_bohl_oder_rohr = dpt_bohl;
  std::vector<double> moment_d_arr, querkraft_d_arr, normalkraft_d_arr, fyk_red_kl4_kl3, knicklaenge_arr;  // 1..3
  double moment_d = 100.0, querkraft_d = 100.0, normalkraft_d = -100.0, knicklaenge = 10.0;
  double gamma_m0 = 1.0, gamma_m1 = 1.1;
  double groesseabrostung_mm = 1.0;
  double groesseabrostung_mm_rohr = 0.0;
  std::vector<std::string> lastfalltext;  // 1..3
  std::string kennungbohltraeger_EN_1993 = "Bohltraeger_EN_1993 V1.0";
  std::string rohrvorname = "RO";
  std::string trennzeichen = "*";
  std::string profname, profpfad;
  std::string asciname, ascipfad;
  tmydin1054stringlist textefuerlegende;  // result lines of the last design

  // The self-weight the normal forces were taken over with: the area of the
  // profile then chosen, the partial factor on it and the post length of each
  // situation (0 before any take-over: no correction).
  double uebernahme_flaeche = 0.0;
  double uebernahme_gamma_g = 0.0;
  std::vector<double> uebernahme_laenge;  // 1..3

 private:
  void standardsituationen();
  void zeilenhinzu(const std::string& s);
  bool profladeninteraktiv(bool mithinzu, int32_t& anza, tbohltraeger_1993& a);
  // Row 0 is kept; the count follows the vector.
  static void tabellepruefen(int32_t& anza, tbohltraeger_1993& a);
  void setzeprofil(int32_t nr);
  // Takes the normal forces over to profile p (after a choice of another row).
  void normalkraefteauf(const rbohltraeger_1993& p);

  friend class TForm_BoDIN_1993;
  friend class bodinprotokoll;
};

extern t_bodin_en1993* mybodin_en1993;
class tfelder;
// The steel post's block of the data file bound to b (klasse2: its class 1/2 switch).
tfelder stahlblockfelder(t_bodin_en1993& b, int32_t& klasse2);

// Hooks to services that other units provide: the open and save-as file
// dialogs and the clipboard copy of text lines. Unset, a dialog counts as
// cancelled and the copy does nothing.
using bodin_dateidialog = bool (*)(std::string& pfad, std::string& name);
using bodin_textklemmbrett = void (*)(const std::vector<std::string>& zeilen);
extern bodin_dateidialog bodin_dateiwaehlen;
extern bodin_dateidialog bodin_dateispeichernunter;
extern bodin_textklemmbrett bodin_zeilenkopieren;
// The line printer's one-line output and whether its dialog asked for plain
// lines (then the lines go out without the legend's markup). Unset, the
// printout does nothing.
extern void (*bodin_zeiledrucken)(const std::string& zeile, bool unveraendert);
extern bool (*bodin_druckroh)();
