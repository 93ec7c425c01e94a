#include "app/datendatei.h"

#include <cmath>
#include <initializer_list>
#include <optional>

#include "app/blattfelder.h"
#include "app/blattglobale.h"
#include "app/datensatzschalter.h"
#include "app/legenden.h"
#include "app/systemlegende.h"
#include "calc/bodin1993.h"
#include "calc/din1054.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "calc/winddruecke.h"
#include "dialogs/diavemo.h"
#include "dialogs/wasistneu.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "util/dateidialoge.h"
#include "util/dateien.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/meldung.h"
#include "util/schriftslots.h"
#include "util/stifte.h"
#include "util/dateifelder.h"
#include "util/zahltext.h"
#include "util/zeilentext.h"
#include "util/zuletzt.h"

tdatendateikopcad datendateikopcad;
// Layer n in bit n - 1; all twenty visible.
int32_t kopcad_zuerstbits = 0, kopcad_darstellenbits = (1 << 20) - 1;
std::vector<std::string> kopcad_block;

namespace {

constexpr size_t bezeichnungslaenge = 100;

std::string ganz(int32_t v) { return ganzzahltext(v, 0); }
bool mitraute(const std::string& zeile) { return zeile.find('#') != std::string::npos; }
std::string feld(const std::string& zeile, int n) { return trimmeleerzeichen(textfeld(zeile, n, '#')); }

// ---- The objects the file is made of ----------------------------------------

void objektepruefen() {
  if (!mylaermwand || !mywinddruecke || !mybodin_en1993 || !mydin1054_neu || !mynachweisverttrag || !mysystemlegende ||
      !mydateinamenlegende || !myergebnislegende || !myeingabedaten || !mysummevlegende || !mystahlbetonlegende ||
      !mywindlegende)
    throw plat::IoError("Datensatz nicht vollständig angelegt");
}

bool kopcadgesichert() { return !datendateikopcad.gesichert || datendateikopcad.gesichert(); }
int32_t zuerstbits() { return datendateikopcad.zuerstbits ? datendateikopcad.zuerstbits() : kopcad_zuerstbits; }
int32_t darstellenbits() {
  return datendateikopcad.darstellenbits ? datendateikopcad.darstellenbits() : kopcad_darstellenbits;
}
void setzezuerstbits(int32_t v) {
  if (datendateikopcad.setzezuerstbits)
    datendateikopcad.setzezuerstbits(v);
  else
    kopcad_zuerstbits = v;
}
void setzedarstellenbits(int32_t v) {
  if (datendateikopcad.setzedarstellenbits)
    datendateikopcad.setzedarstellenbits(v);
  else
    kopcad_darstellenbits = v;
}

void kopcadleeren() {
  if (datendateikopcad.leeren) {
    datendateikopcad.leeren();
  } else {
    kopcad_block.clear();
    kopcad_darstellenbits = (1 << 20) - 1;
  }
}

// ---- The file ----------------------------------------------------------------

// Forces, moments and other results with no dialog bound: far beyond any wall.
constexpr double grenze = 1e12;
constexpr double lastgrenze = 1e9;

}  // namespace

// The data file after its magic line, in order, with the first version that
// holds each line. Values are read in place; a refused file is put back from
// a copy of the data set's record and the copies the blocks take.
tfelder datendateifelder(tdatendateilokal& l) {
  tlaermwand& w = *mylaermwand;
  tfelder t;
  t.ab(6).block([](plat::TextFile& f) { mynachweisverttrag->save(f); },
                [](plat::TextFile& f) { mynachweisverttrag->load(f); }, mynachweisverttrag)
      .standardblock([] { mynachweisverttrag->null(); });
  // The pile design's own switches, values and results travel with it.
  t.ab(5)
      .block([](plat::TextFile& f) { mybodin_en1993->save(f); }, [](plat::TextFile& f) { mybodin_en1993->load(f); },
             mybodin_en1993)
      .standardblock([] { mybodin_en1993->null(); })
      .text(mystahlbetonlegende->ueberschrift_beton, "Überschrift Stahlbeton", 1000)
      .text(mystahlbetonlegende->ueberschrift_stahl, "Überschrift Stahl", 1000);
  t.ab(4).block([](plat::TextFile& f) { mywinddruecke->save(f); }, [](plat::TextFile& f) { mywinddruecke->load(f); },
                [] {
                  twinddruecke& wd = *mywinddruecke;
                  return [&wd, zone = wd.meinezone, region = wd.binnenland_kueste_nordsee,
                          bereich = wd.wandbereiche, n = wd.anzahlergebnistexte, text = wd.ergebnistext,
                          texte = wd.ergebnistexte] {
                    wd.meinezone = zone;
                    wd.binnenland_kueste_nordsee = region;
                    wd.wandbereiche = bereich;
                    wd.anzahlergebnistexte = n;
                    wd.ergebnistext = text;
                    wd.ergebnistexte = texte;
                  };
                })
      .standardblock([] { mywinddruecke->blockstandard(); });
  t.ab(3)
      .reell(summev_nk, "Summe V N,k", -grenze, grenze).standard(0)
      .reell(summev_nk_kopie, "Summe V N,k", -grenze, grenze).standard(0)
      .reell(reibungsfaktor_pfahl_boden, "Reibungsfaktor Pfahl/Boden", 0.0, 10.0).standard(1.0)
      .reell(mantelreibung_ab_okpfahl, "Mantelreibung ab OK Pfahl", 0.0, 1000.0).standard(2.0)
      .reell(mantelreibung_wert, "Mantelreibung", 0.0, 1e5).standard(70.0)
      .reell(mobep_kraft, "mob. Ep", -grenze, grenze).standard(0)
      .reell(pfahleigengewicht_gk, "Pfahleigengewicht G,k", -grenze, grenze).standard(0)
      .reell(wichte_beton, "Wichte Beton", 0.0, 100.0).standard(25.0)
      .schalter(summev_berechnet, "Summe V berechnet").standard(6)
      .schalter(summev_fuehren, "Summe V führen").standard(6)
      .schalter(summev_mantelflaeche, "Summe V Mantelfläche").standard(5)
      .schalter(mitmantelreibung, "mit Mantelreibung").standard(6)
      .schalter(mitmobep, "mit mob. Ep").standard(6);
  t.ab(1).reell(w.faktorkohaesion, "Faktor Kohäsion", 0.0L, 10.0L).unter0(1.0L);
  // The page drawing's layer sets: before-set # visible set; an older file
  // holds the before-set alone, taken when above 0.
  t.block(
      [](plat::TextFile& f) { f.writeLine(ganz(zuerstbits()) + " # " + ganz(darstellenbits()) + " # "); },
      [](plat::TextFile& f) {
        const std::string zeile = f.readLine();
        constexpr int32_t alle = (1 << 20) - 1;
        if (mitraute(zeile)) {
          int32_t a = zuerstbits(), b = darstellenbits();
          const std::string fa = feld(zeile, 1), fb = feld(zeile, 2);
          if (!fa.empty()) a = ganzwort(fa, "Layer zuerst", 0, alle);
          if (!fb.empty()) b = ganzwort(fb, "Layer sichtbar", 0, alle);
          setzezuerstbits(a);
          setzedarstellenbits(b);
        } else {
          const int32_t a = ganzwort(trimmeleerzeichen(zeile), "Layer zuerst", INT32_MIN, alle);
          if (a > 0) setzezuerstbits(a);
        }
      },
      []() -> std::function<void()> {
        return [a = zuerstbits(), b = darstellenbits()] {
          setzezuerstbits(a);
          setzedarstellenbits(b);
        };
      })
      // An older file without a before-set above 0 gets a new drawing's: every layer.
      .standardblock([] { setzezuerstbits((1 << 20) - 1); });
  t.schalter(teilsicherheitskonzept, "Teilsicherheitskonzept").unter0(6)
      .reell(w.gamma_q, "gamma(Q)", 0.0L, 100.0L).unter0(1.5L).offen(true)
      .schalter(freieeingabe, "Freie Eingabe").unter0(5)
      .schalter(bemessen, "Bemessen").unter0(6);
  t.ab(2)
      .block([](plat::TextFile& f) { mydin1054_neu->save(f); }, [](plat::TextFile& f) { mydin1054_neu->load(f); },
             mydin1054_neu)
      .standardblock([] { *mydin1054_neu = tdin1054_neu(); });
  t.ab(1)
      .zeile('#')
      .schalter(ec7, "EC 7").unter0(6).standard(6)
      .schalter(normeintragen, "Norm eintragen").standard(6)
      .reell(summev_mue, "Summe V µ", -1.0, grenze).standard(-1.0)
      .reell(w.moment_eingabe_staen, "M,g,k", -lastgrenze, lastgrenze).standard(0)
      .reell(w.hkraft_eingabe_staen, "H,g,k", -lastgrenze, lastgrenze).standard(0)
      .reell(w.gamma_g, "gamma(G)", 0.0L, 100.0L).offen(true).standard(1.35L)
      .schalter(pfahlart, "Pfahlart").standard(5)
      .reell(w.vkraft_eingabe_verke, "V,q,k", -lastgrenze, lastgrenze).standard(0)
      .reell(w.vkraft_eingabe_staen, "V,g,k", -lastgrenze, lastgrenze).standard(0);
  {
    // The older form: the line is ec7 alone.
    const tfelder::twert ec7wert = t.zeilen().back().werte.front();
    t.ohneraute([ec7wert](const std::string& z) { wertlesen(ec7wert, trimmeleerzeichen(z)); });
  }
  // programmnameeintragen # versionstext #: the text is taken only when the
  // switch is above 0; without "#" both keep their reset values.
  t.block(
      [](plat::TextFile& f) { f.writeLine(ganz(programmnameeintragen) + " # " + versionstext + " # "); },
      [](plat::TextFile& f) {
        const std::string zeile = f.readLine();
        if (!mitraute(zeile)) return;
        const std::string p = feld(zeile, 1);
        if (p.empty()) return;
        programmnameeintragen = ganzwort(p, "Programmname eintragen", 0, 6);
        if (programmnameeintragen > 0) versionstext = textwort(feld(zeile, 2), "Versionstext");
      });
  t.schalter(modus_mebgs, "M DADA").unter0(6).schalter(datensatz_aktuell, "Datensatz aktuell").unter0(6);
  for (size_t i = 1; i <= 10; ++i) t.gerundet(reservewerte[i], "Reservewert", INT32_MIN, INT32_MAX);
  t.block([](plat::TextFile& f) { schriftslotschreiben(f, 0); }, [](plat::TextFile& f) { schriftslotlesen(f, 0); },
          []() -> std::function<void()> {
            if (!schriftlogfont[0]) return [] { schriftlogfont[0].reset(); };
            return [lf = *schriftlogfont[0]] {
              if (schriftlogfont[0]) *schriftlogfont[0] = lf;
            };
          });
  t.schalter(farbig, "Farbig")
      .schalter(reserveschalter, "Reserveschalter")
      .reell(reservewert_datei2, "Reservewert", -grenze, grenze)
      .text(datensatzbezeichnung, "Datensatzbezeichnung", bezeichnungslaenge);
  t.block([](plat::TextFile& f) { f.writeLine(berechnet != 0 ? "1" : "0"); },
          [](plat::TextFile& f) { berechnet = ganzwort(zeilenwoerter(f, 1)[0], "Berechnet", 0, 1) == 1 ? 1 : 0; });
  for (size_t i = 1; i <= 3; ++i) linienart(t, strichart[i], strichlaenge[i]);
  t.farbe(blattfarbe, "Blattfarbe");
  stiftliste(t, l.stiftzahl, stifttabelle);
  t.farbe(farbe_grau, "Farbe grau").schalter(systemdarstellen, "System darstellen");
  blattmasse(t, rand_links, rand_rechts, rand_unten, rand_oben, blattzusatzwert, blattbreite, blatthoehe);
  t.schalter(mitschneidkanten, "Schneidkanten").standard(5);
  for (size_t i : {3, 4, 5, 6, 1, 2}) t.reell(reservewerte_datei[i], "Reservewert", -grenze, grenze);
  // Before reading, the boxes but the file-name box go to their default places.
  auto legende = [&t](tdateinamenlegende* l, bool mitstandard = true) {
    t.block([l](plat::TextFile& f) { l->save(f); }, [l](plat::TextFile& f) { l->load(f); }, l);
    if (mitstandard) t.standardblock([l] { l->null(); });
  };
  legende(myergebnislegende);
  legende(myeingabedaten);
  t.ab(3);
  legende(mysummevlegende);
  legende(mystahlbetonlegende);
  t.ab(1);
  // The system drawing keeps its layout until the file gives it, its wall
  // colour too in a file before 4.0; written and read as of the version.
  t.block([&l](plat::TextFile& f) { mysystemlegende->save(f, l.version); },
          [&l](plat::TextFile& f) { mysystemlegende->load(f, l.version); }, mysystemlegende);
  legende(mydateinamenlegende, false);
  t.block([](plat::TextFile& f) { mylaermwand->save(f); }, [](plat::TextFile& f) { mylaermwand->load(f); },
          mylaermwand);
  t.ab(4);
  legende(mywindlegende);
  if (!l.mitzeichnung) return t;
  t.ab(1).block(
      [](plat::TextFile& f) {
        if (datendateikopcad.speichern) {
          datendateikopcad.speichern(f);
        } else {
          for (const std::string& z : kopcad_block) f.writeLine(z);
        }
      },
      [](plat::TextFile& f) {
        if (datendateikopcad.laden) {
          datendateikopcad.laden(f);
        } else {
          std::vector<std::string> block;
          while (!f.eof()) block.push_back(f.readLine());
          kopcad_block = std::move(block);
        }
      },
      []() -> std::function<void()> {
        std::function<void()> zeichnung = datendateikopcad.sichern ? datendateikopcad.sichern() : nullptr;
        // The fonts its texts name, which a load sets back to the program's own.
        return [zeichnung, schriften = schrifttabellesichern(), a = kopcad_zuerstbits, b = kopcad_darstellenbits,
                block = kopcad_block] {
          kopcad_zuerstbits = a;
          kopcad_darstellenbits = b;
          kopcad_block = block;
          schriften();
          if (zeichnung) zeichnung();
        };
      });
  return t;
}

namespace {

void schreiben(plat::TextFile& f) {
  objektepruefen();
  f.writeLine(datendateikennung);
  for (size_t i = 1; i <= 10; ++i) reservewerte[i] = -1.0;
  tdatendateilokal l;
  datendateifelder(l).schreiben(f);
}

// The version 1..6 of a magic line; 0 for any other text.
int32_t dateiversion(const std::string& zeile) {
  for (int32_t v = 1; v <= 6; ++v)
    if (zeile == "Talvernoskarde Dtstz " + ganz(v) + ".0") return v;
  return 0;
}

// The values a file of any version starts from: what a new data set holds,
// so that a file reads the same whatever was open before.
void zuruecksetzen(const tfelder& t) {
  rueckgaengigmoeglich = 0;
  versionstext.clear();
  programmnameeintragen = 6;
  t.standardsetzen();
}

// A box an older file has no place for gets the default place of the file's
// sheet; the file-name kind, which every box shares, stays as the file says.
void legendenort(tdateinamenlegende* l) {
  const int32_t art = dateinamenart;
  l->null();
  dateinamenart = art;
}

void lesen(plat::TextFile& f, const tfelder& t, int32_t v) {
  t.lesen(f, v);
  // Whatever a file holds, these start anew.
  mitmantelreibung = 6;
  mylaermwand->vkraft_eingabe_verke = 0;
  mylaermwand->vkraft_eingabe_staen = 0;
  if (v < 3) {
    legendenort(mysummevlegende);
    legendenort(mystahlbetonlegende);
  }
  if (v < 4) legendenort(mywindlegende);
}

void nachbearbeiten() {
  // The global safety concept does not go with the M DADA mode.
  if (teilsicherheitskonzept == 6 && modus_mebgs == 5) {
    modus_mebgs = 6;
    berechnet = 0;
    bemessen = 6;
    summev_berechnet = 6;
  }
  // An old data set is converted to the ZTV mode on an upright A4 sheet.
  if (datensatz_aktuell == 6) {
    datensatz_aktuell = 5;
    pfahlart = 5;
    blattbreite = 210.0;
    blatthoehe = 297.0;
    teilsicherheitskonzept = 5;
    ec7 = 5;
    modus_mebgs = 6;
    mylaermwand->mitseiten = 5;
    berechnet = 0;
    bemessen = 6;
    summev_berechnet = 6;
    for (tdateinamenlegende* l : std::initializer_list<tdateinamenlegende*>{
             myergebnislegende, myeingabedaten, mysummevlegende, mystahlbetonlegende, mywindlegende})
      legendenort(l);
    mysystemlegende->null();
  }
}

// What a complete load computes from the values read.
void nachrechnen() {
  mynachweisverttrag->summe_v_EAU(false, false, static_cast<double>(mylaermwand->tief + mylaermwand->deltatief));
  if (modus_mebgs != 6) mywinddruecke->edit_calc(false, false);
}

// The file is named where its load names it (tdateinennung).
void ungeeignetmelden(const std::string& grund) {
  dialogmeldungton("Fehler", ablehnungstext(mitgenannterdatei("Datei ungeeignet !"), grund), "  OK  |", 1, 0);
}

void blattneuzeichnen() {
  if (blattfenster && plat::isWindow(blattfenster)) plat::invalidateRect(blattfenster, true);
}

std::string rechtsgetrimmt(const std::string& s) {
  size_t e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

}  // namespace

namespace {

// What the data file stores outside the page drawing, as its text, written
// in memory: a temporary folder that takes nothing cannot hide a change.
// Nothing when it cannot be written.
std::optional<std::string> datensatzstand() {
  try {
    objektepruefen();
    plat::TextFile f;
    f.createInMemory();
    tdatendateilokal l;
    l.mitzeichnung = false;
    datendateifelder(l).schreiben(f);
    f.close();
    return f.memoryText();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

void aenderungverfolgen(const std::function<void()>& aktion) {
  const std::optional<std::string> vorher = datensatzstand();
  aktion();
  // A state that cannot be told, before or after the action, counts as changed.
  const std::optional<std::string> nachher = vorher ? datensatzstand() : std::nullopt;
  if (!nachher || *nachher != *vorher) geaendert = 1;
}

void datendateischreiben(const std::string& name) {
  plat::TextFile f;
  try {
    textdateineu(f, name);
    schreiben(f);
    f.close();
  } catch (...) {
    if (f.isOpen()) f.abandon();
    throw;
  }
  if (datendateikopcad.gespeichert) datendateikopcad.gespeichert();
}

bool datendateilesen(const std::string& name) {
  std::string grund;
  return datendateilesen(name, grund);
}

bool datendateilesen(const std::string& name, std::string& grund) {
  grund.clear();
  plat::TextFile f;
  int32_t v = 0;
  try {
    objektepruefen();
    textdateioeffnen(f, name, 1);
    v = dateiversion(f.readLine());
    if (v == 0) grund = "Zeile 1: keine Datendatei";
  } catch (const std::exception& e) {
    v = 0;
    if (f.isOpen()) grund = ablehnungsgrund(f, e);
  }
  if (v == 0) return false;

  tdatendateilokal l;
  l.version = v;
  const tfelder t = datendateifelder(l);
  // A refused file is undone by a copy of the data set's record and of what
  // the table's blocks read into (engine objects, boxes, pens, font, drawing).
  const tdatensatz vorher = datensatz;
  const std::function<void()> zurueck = t.sicherung();
  try {
    kopcadleeren();
    zuruecksetzen(t);
    lesen(f, t, v);
    f.close();
  } catch (const std::exception& e) {
    // A damaged file (or one beyond what memory holds) changes nothing.
    grund = ablehnungsgrund(f, e);
    zurueck();
    datensatz = vorher;
    return false;
  }
  nachbearbeiten();
  return true;
}

bool datenspeichern(bool speichernunter, bool fuerdrucken) {
  // A name that could not be written does not become the data set's name.
  const std::string altedatei = datendatei, altemaske = datendatei_maske;
  if (speichernunter || !dateiexistiert(datendatei) || !dateibeschreibbar(datendatei)) {
    if (!dateispeichernunter(datendatei_maske, datendatei)) return false;
  }
  try {
    datendateischreiben(datendatei);
  } catch (const plat::IoError& e) {
    speicherfehler(datendatei, e.code());
    datendatei = altedatei;
    datendatei_maske = altemaske;
    return false;
  }
  geaendert = 0;
  if (!fuerdrucken) {
    zuletzteintragen(datendatei);
    blattneuzeichnen();
  }
  return true;
}

bool datenladen(bool namenehmen, bool ohnefrage, bool fuerdrucken) {
  struct massstab {
    ~massstab() { blattmassstab = blatthoehe / blatthoehe_bezug; }
  } immer;
  const std::string altedatei = datendatei;
  if (!ohnefrage) {
    if (geaendert != 0 || !kopcadgesichert()) {
      if (dialogmeldungton("Bestätigen", "Daten verändert !!!!|Dennoch neue Datei laden ?|", "  ja  | nein |", 1, 0) ==
          2)
        return false;
    }
    if (!namenehmen && !dateiwaehlen(datendatei_maske, datendatei)) return false;
  }
  // Every name is tested, also one given at start-up: a folder or a missing
  // file is refused with the same words wherever it came from.
  if (!dateiexistiert(datendatei)) {
    dialogmeldungton("Fehler", "Datei|" + datendatei + "|existiert nicht!|", "OK      |", 1, 0);
    datendatei = altedatei;
    return false;
  }
  // One of several being printed is named in every box its reading raises.
  std::optional<tdateinennung> nennen;
  if (fuerdrucken) nennen.emplace(datendatei);
  std::string grund;
  if (!datendateilesen(datendatei, grund)) {
    // Saving now must not overwrite the refused file with the old data set.
    datendatei = altedatei;
    ungeeignetmelden(grund);
    return false;
  }
  nachrechnen();
  geaendert = 0;
  if (!fuerdrucken) {
    zuletzteintragen(datendatei);
    ersteansichtbeginnen();
  }
  return true;
}

bool neuerdatensatz(bool nurbeschreibung) {
  if (keinedaten != 0 && mywasistneu) mywasistneu->whatsnew(false);
  const rdatensatzschalter alt = rdatensatzschalter::aktuell();

  if (!nurbeschreibung && (geaendert != 0 || !kopcadgesichert())) {
    if (dialogmeldung("Bestätigen", "Daten noch nicht gesichert !|Wollen Sie fortfahren ?|", "ja      |nein    |", 1,
                      0) == 2)
      return false;
  }

  if (!mydiavemo) return false;
  for (;;) {
    tdiavemo& d = *mydiavemo;
    d.init(blattfenster, nurbeschreibung ? "Datensatzbezeichnung" : "Neuer Datensatz", 0);
    // The description is the user's own text: never translated.
    const int32_t i_text = d.addlang(0, 30, zeichenanfang(datensatzbezeichnung, bezeichnungslaenge), 4, 40,
                                     int32_t(bezeichnungslaenge), 1);
    d.addumrahmung(0, 30, nurbeschreibung ? 45 : schalterrahmenbreite, 30, "Datensatzbezeichnung:", 0);
    // A new data set chooses its mode; the description alone keeps it.
    rschalterknoepfe schalter;
    const int32_t yknoepfe = nurbeschreibung ? 90 : schalteranbieten(d, 90, schalter) + 10;
    const int32_t i_ok = d.add(0, yknoepfe, "OK         ", 8, 0);
    d.add(150, yknoepfe, "Abbruch         ", 7, 0);
    if (i_ok == 0 || d.doit(false) != i_ok) {
      alt.setzen();
      return false;
    }
    datensatzbezeichnung = rechtsgetrimmt(zeichenanfang(d.gettxt(i_text), bezeichnungslaenge));
    if (!nurbeschreibung) schalterlesen(d, schalter);
    if (teilsicherheitskonzept == 6 && modus_mebgs == 5) {
      fehlermeldung("Globalsicherheitskonzept und M DADA geht nicht !", false);
      modus_mebgs = 6;
      continue;
    }
    break;
  }

  if (!nurbeschreibung) {
    datendatei = freierdateiname(datendatei_maske);
    ersteansichtbeginnen();
  }
  schalterfolgen(alt);
  return true;
}

void datensatzbeschreibung() {
  neuerdatensatz(true);
  blattneuzeichnen();
}
