// Result lines of the steel design: the result dialog, the legend markup, the
// clipboard copy and the block of the data file.
#include <algorithm>

#include "calc/anzeige.h"
#include "calc/bodin1993.h"
#include "calc/bodin1993_protokoll.h"
#include "platform/msgbox.h"
#include "platform/textfile.h"
#include "util/globale.h"
#include "util/meldesenke.h"
#include "util/gutil.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

void bodinfehlerbox(const std::string& text) {
  meldungbox(text, "Fehler", plat::MB_OK | plat::MB_ICONERROR);
}

// ---------------------------------------------------------------- the protocol

bodinprotokoll::bodinprotokoll(t_bodin_en1993& o) : o_(o) { o_.textefuerlegende.Clear(); }

void bodinprotokoll::zeile(const std::string& text, int32_t sc, int32_t extra) {
  int32_t y = zeilen_.empty() ? y_ : y_ + extra;
  zeilen_.push_back({y, text, sc});
  y_ = y + 20;
  o_.zeilenhinzu(text);
}

void bodinprotokoll::danach(int32_t dy) {
  if (!zeilen_.empty()) y_ = zeilen_.back().y + dy;
}

void bodinprotokoll::rahmen(const std::string& titel, bool weiter) {
  rahmen_.push_back({v_, y_, titel});
  if (weiter) {
    y_ += 56;
    v_ = y_;
  }
}

void bodinprotokoll::abschluss(bool zeigen) {
  rahmen("Bemessung", false);
  if (zeigen) calcanzeige().stahlergebnisse(*this);
}

void t_bodin_en1993::zeilenhinzu(const std::string& s) { textefuerlegende.myadd(s, 1); }

// ---------------------------------------------------------------- legend text

namespace {

struct ersetzung {
  const char* roh;
  const char* markup;
};

constexpr ersetzung ersetzungen[] = {
    {"cm^4", "cm\\h4\\e"},
    {"W,el", "W\\tel\\e"},
    {"W,pl", "W\\tpl\\e"},
    {"b,f", "b\\tf\\e"},
    {"t,f", "t\\tf\\e"},
    {"t,w", "t\\tw\\e"},
    {"alpha", "\\2a\\e"},
    {"lambda", "\\2l\\e"},
    {"chi ", "\\2c\\e "},
    {"beta,B", "\\2b\\e\\tB\\e"},
    {"beta,D", "\\2b\\e\\tD\\e"},
    {"gamma,M0", "\\2g\\e\\tM0\\e"},
    {"gamma,M1", "\\2g\\e\\tM1\\e"},
    {"gam,M0", "\\2g\\e\\tM0\\e"},
    {"gam,M1", "\\2g\\e\\tM1\\e"},
    {"eps =", "\\2e\\e ="},
    {"fy ", "f\\ty\\e "},
    {"Mpl,Rd", "M\\tpl,Rd\\e"},
    {"Vpl,Rd", "V\\tpl,Rd\\e"},
    {"Vb,Rd", "V\\tb,Rd\\e"},
    {"Npl,Rd", "N\\tpl,Rd\\e"},
    {"Ncr", "N\\tcr\\e"},
    {"M,N,Rd", "M\\tN,Rd\\e"},
    {"M,Ed", "M\\tEd\\e"},
    {"M,Rd", "M\\tRd\\e"},
    {"V,Ed", "V\\tEd\\e"},
    {"N,Ed", "N\\tEd\\e"},
    {"Nb,Rd", "N\\tb,Rd\\e"},
    {"M,V,Rd", "M\\tV,Rd\\e"},
    {"sig,Rd", "\\2s\\e\\tRd\\e"},
    {"sig,Ed", "\\2s\\e\\tEd\\e"},
    {"tau,Rd", "\\2t\\e\\tRd\\e"},
    {"tau,Ed", "\\2t\\e\\tEd\\e"},
    {"sig,1", "\\2s\\e\\t1\\e"},
    {"tau,1", "\\2t\\e\\t1\\e"},
    {"sig,V", "\\2s\\e\\tV\\e"},
    {"S,1", "S\\t1\\e"},
    {"h,w", "h\\tw\\e"},
};

}  // namespace

std::string t_bodin_en1993::legendenmarkup(const std::string& zeile) {
  std::string s = zeile;
  for (const ersetzung& e : ersetzungen) {
    const std::string roh = e.roh;
    for (int n = 0; n < 21; ++n) {
      size_t k = s.find(roh);
      if (k == std::string::npos) break;
      s.replace(k, roh.size(), e.markup);
    }
  }
  return s;
}

std::string t_bodin_en1993::gettext(int32_t it, bool fuerlegende) const {
  if (it < 1 || it > getanztextzeilen()) return std::string();
  const std::string& s = textefuerlegende.lines[static_cast<size_t>(it - 1)];
  return fuerlegende ? legendenmarkup(s) : s;
}

void t_bodin_en1993::legendeinsklemmbrett() {
  if (textefuerlegende.Count() == 0) {
    fehlermeldung("Nichts vorhanden !", false);
    return;
  }
  if (bodin_zeilenkopieren) bodin_zeilenkopieren(textefuerlegende.lines);
}

// Nothing calls the printout; the line printer takes the lines when it exists.
void t_bodin_en1993::print() {}

// ---------------------------------------------------------------- data-file block

namespace {

std::string ext(double v) { return reellzahltext(0, 0, v); }

[[noreturn]] void ungeeignet(const std::string& was) { throw plat::IoError("Stahlbemessung: " + was); }

double liesreell(plat::TextFile& f, const char* was) {
  double v = 0.0;
  if (!textzureell(trimmeleerzeichen(f.readLine()), v, false)) ungeeignet(was);
  return v;
}

int32_t liesganz(plat::TextFile& f, const char* was) {
  int32_t v = 0;
  if (!textzuganzzahl(trimmeleerzeichen(f.readLine()), v, false)) ungeeignet(was);
  return v;
}

std::vector<std::string> woerter(const std::string& s) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t a = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > a) w.push_back(s.substr(a, i - a));
  }
  return w;
}

}  // namespace

// The value line of a profile in the profile file and the data file.
std::string bodinwertezeile(const rbohltraeger_1993& p, int32_t rohrkennung) {
  std::string s;
  for (double v : {p.ctw_wert_steg, p.breite_bohle, p.hoehe, p.t_flansch, p.t_steg, p.radius, p.flaeche})
    s += reellzahltext(10, 4, v) + " ";
  for (double v : {p.wider_el, p.wider_pl, p.traegy}) s += reellzahltext(12, 4, v) + " ";
  s += ganzzahltext(p.dpt_oder_rohr == dpu_rohr ? rohrkennung : 0, 0) + " " + ganzzahltext(p.mystahlsorten, 0);
  return s;
}

bool bodinwertelesen(const std::string& zeile, rbohltraeger_1993& p) {
  std::vector<std::string> w = woerter(zeile);
  if (w.size() < 12) return false;
  double v[10];
  for (size_t k = 0; k < 10; ++k)
    if (!textzureell(w[k], v[k], false)) return false;
  int32_t typ = 0, sorten = 0;
  if (!textzuganzzahl(w[10], typ, false) || !textzuganzzahl(w[11], sorten, false)) return false;
  p.ctw_wert_steg = v[0];
  p.breite_bohle = v[1];
  p.hoehe = v[2];
  p.t_flansch = v[3];
  p.t_steg = v[4];
  p.radius = v[5];
  p.flaeche = v[6];
  p.wider_el = v[7];
  p.wider_pl = v[8];
  p.traegy = v[9];
  p.dpt_oder_rohr = typ != 0 ? dpu_rohr : dpt_bohl;
  p.mystahlsorten = sorten;
  return true;
}

bool t_bodin_en1993::save(plat::TextFile& f) const {
  f.writeLine(ganzzahltext(nrprofil, 0) + " # " + ganzzahltext(optimalesprofilfinden, 0) + " # ");
  f.writeLine(ganzzahltext(nrstahlguete, 0));
  f.writeLine(ganzzahltext(klasse2profil_pl_el, 0));
  for (double v : {moment_d, querkraft_d, normalkraft_d, knicklaenge, gamma_m0, gamma_m1}) f.writeLine(ext(v));
  f.writeLine(aktbohltraeger_1993.name);
  f.writeLine(bodinwertezeile(aktbohltraeger_1993, 1));
  f.writeLine("3");
  for (size_t i = 1; i <= 3; ++i)
    f.writeLine(ext(moment_d_arr[i]) + " " + ext(querkraft_d_arr[i]) + " " + ext(normalkraft_d_arr[i]) + " " +
                ext(knicklaenge_arr[i]));
  f.writeLine(ganzzahltext(getanztextzeilen(), 0));
  for (const std::string& s : textefuerlegende.lines) f.writeLine(s);
  return true;
}

bool t_bodin_en1993::load(plat::TextFile& f) {
  // Everything is read into locals first: a block that breaks off changes nothing.
  int32_t nr = nrprofil, opt = optimalesprofilfinden;
  std::string z1 = f.readLine();
  if (z1.find('#') != std::string::npos) {
    int32_t v = 0;
    if (textzuganzzahl(trimmeleerzeichen(textfeld(z1, 1, '#')), v, false)) nr = v;
    if (textzuganzzahl(trimmeleerzeichen(textfeld(z1, 2, '#')), v, false)) opt = v;
  } else {
    int32_t v = 0;
    if (textzuganzzahl(trimmeleerzeichen(z1), v, false)) nr = v;
  }
  int32_t guete = liesganz(f, "Stahlgüte");
  int32_t k2 = liesganz(f, "Querschnittsklasse");
  double md = liesreell(f, "Moment");
  double vd = liesreell(f, "Querkraft");
  double nd = liesreell(f, "Normalkraft");
  double ld = liesreell(f, "Knicklänge");
  double g0 = liesreell(f, "gamma,M0");
  double g1 = liesreell(f, "gamma,M1");
  rbohltraeger_1993 p;
  std::string name = f.readLine();
  size_t a = name.find_first_not_of(' ');
  p.name = a == std::string::npos ? std::string() : name.substr(a);
  if (!bodinwertelesen(f.readLine(), p)) ungeeignet("Profilwerte");
  int32_t anz = liesganz(f, "Anzahl Bemessungssituationen");
  // The count sizes nothing: only three situations exist, further lines are skipped.
  if (anz < 0 || anz > 1000) ungeeignet("Anzahl Bemessungssituationen");
  std::vector<double> m(4, 0.0), v(4, 0.0), n(4, 0.0), l(4, 0.0);
  for (int32_t i = 1; i <= anz; ++i) {
    std::vector<std::string> w = woerter(f.readLine());
    if (i > 3) continue;
    double x[4];
    if (w.size() < 4) ungeeignet("Bemessungssituation");
    for (size_t j = 0; j < 4; ++j)
      if (!textzureell(w[j], x[j], false)) ungeeignet("Bemessungssituation");
    auto k = static_cast<size_t>(i);
    m[k] = x[0];
    v[k] = x[1];
    n[k] = x[2];
    l[k] = x[3];
  }
  int32_t zeilen = liesganz(f, "Anzahl Ergebniszeilen");
  if (zeilen < 0) ungeeignet("Anzahl Ergebniszeilen");
  std::vector<std::string> texte;
  for (int32_t i = 0; i < zeilen; ++i) texte.push_back(f.readLine());

  nrprofil = nr;
  optimalesprofilfinden = opt;
  nrstahlguete = guete;
  klasse2profil_pl_el = static_cast<uint8_t>(k2);
  moment_d = md;
  querkraft_d = vd;
  normalkraft_d = nd;
  knicklaenge = ld;
  gamma_m0 = g0;
  gamma_m1 = g1;
  moment_d_arr = m;
  querkraft_d_arr = v;
  normalkraft_d_arr = n;
  knicklaenge_arr = l;
  textefuerlegende.lines = std::move(texte);
  aktbohltraeger_1993 = p;

  tabellepruefen(anzbohltraeger_EN_1993, bohltraeger_1993);
  int32_t gefunden = 0;
  for (int32_t r = 1; r <= anzbohltraeger_EN_1993 && gefunden == 0; ++r)
    if (sindgleich(bohltraeger_1993[static_cast<size_t>(r)], p)) gefunden = r;
  if (gefunden == 0) {
    bohltraeger_1993.push_back(p);
    anzbohltraeger_EN_1993 = static_cast<int32_t>(bohltraeger_1993.size()) - 1;
    gefunden = anzbohltraeger_EN_1993;
  }
  nrprofil = std::clamp(gefunden, 1, anzbohltraeger_EN_1993);
  return true;
}
