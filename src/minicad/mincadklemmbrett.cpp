#include "minicad/mincadklemmbrett.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "cadmodel/ebenen.h"
#include "cadmodel/objektdatei.h"
#include "minicad/mincad.h"
#include "minicad/zeichnungsdatei.h"
#include "platform/clipboard.h"
#include "platform/window.h"
#include "plot/texte.h"
#include "util/dateien.h"
#include "util/dateitext.h"
#include "util/gutil.h"
#include "util/globale.h"
#include "util/meldung.h"
#include "util/schriftslots.h"
#include "util/systemabfragen.h"
#include "util/zahltext.h"
#include "util/zeilentext.h"

tMincadKlemmbrett* mymincadklemmbrett = nullptr;

namespace {

// Strict readers for the untrusted record: a line that is no number stops.
bool ganz(tklemmbrett& k, int32_t& v) {
  std::string s;
  if (!k.getstr(s)) return false;
  s = trimmeleerzeichen(s);
  return textzuganzzahl(s, v, false);
}

bool ganzim(tklemmbrett& k, int32_t& v, int32_t von, int32_t bis) { return ganz(k, v) && v >= von && v <= bis; }

bool reell(tklemmbrett& k, double& v) {
  std::string s;
  if (!k.getstr(s)) return false;
  return textzureell(trimmeleerzeichen(s), v, false) && std::isfinite(v);
}

// The stroke-font file of a record: beside the program, in the start folder,
// else beside the editor's drawing file (taken even when missing).
std::string strichschriftdatei(const tmincad& m, const std::string& name) {
  for (const std::string& d : {programmordner, startordner})
    if (dateiexistiert(d + name)) return d + name;
  const size_t p = m.datname.find_last_of("\\/");
  return (p == std::string::npos ? std::string() : m.datname.substr(0, p + 1)) + name;
}

bool lebendertext(const tobjekt_mincad* o) { return o && !o->geloescht && o->art == cl_text_ && o->texte; }

void jedesgewaehlte(tmincad& m, const std::function<void(tobjekt_mincad&)>& f) {
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i)
    if (tobjekt_mincad* o = m.CObjektliste->get(i); o->janein == 1 && !o->geloescht) f(*o);
}

// A selection from s1 to s2 larger than the view a..b that already reaches
// into it stays where it is along that axis: brought to an edge of the view,
// its other end would leave it, and the copies would stand far from their
// originals (a table drawn at its depths is as deep as its data).
bool bleibtstehen(double s1, double s2, double a, double b) {
  const double lo = std::min(a, b), hi = std::max(a, b);
  return s2 - s1 > hi - lo && s1 < hi && s2 > lo;
}

// The pasted objects (selected) are fitted into the view when the user asks,
// moved into it, and their texts sized to the view height of the copying
// editor (hoehe0).
void einfuegenplatzieren(tmincad& m, double hoehe0, int32_t erstesneues) {
  m.selektionsrechteck();
  const double w = std::fabs(m.xmb - m.xma), h = std::fabs(m.ymb - m.yma);
  const double sw = m.xsel2 - m.xsel1, sh = m.ysel2 - m.ysel1;
  double fx = (sw > w && sw > 0) ? w / sw : 1.0, fy = (sh > h && sh > 0) ? h / sh : 1.0;
  bool eingepasst = false;
  if (fx != 1.0 || fy != 1.0) {
    fx = fx * m.my_my / m.mx_mx;
    if (dialogmeldung("Bestätigen", "Einzufügende Objekte passen nicht in den aktuellen Rahmen!|Objekte einpassen ?|",
                      "ja      |nein    |", 1, 0) == 1) {
      jedesgewaehlte(m, [&](tobjekt_mincad& o) {
        o.myzoomx((m.xma + m.xmb) / 2.0, fx, -(m.xmb - m.xma) / 2.0);
        o.myzoomy((m.yma + m.ymb) / 2.0, fy, -(m.ymb - m.yma) / 2.0);
      });
      eingepasst = true;
    }
  }
  m.selektionsrechteck();
  double dx = 0.0, dy = 0.0;
  if (bleibtstehen(m.xsel1, m.xsel2, m.xma, m.xmb))
    dx = 0.0;
  else if (m.mybaugrube_rechts)
    dx = m.xsel1 > m.xma ? m.xma - m.xsel1 : m.xsel2 >= m.xmb ? 0.0 : m.xmb - m.xsel2;
  else
    dx = m.xsel1 < m.xma ? m.xma - m.xsel1 : m.xsel2 > m.xmb ? m.xmb - m.xsel2 : 0.0;
  if (!bleibtstehen(m.ysel1, m.ysel2, m.yma, m.ymb))
    dy = m.ysel1 < m.yma ? m.yma - m.ysel1 : m.ysel2 > m.ymb ? m.ymb - m.ysel2 : 0.0;
  if (dx != 0.0 || dy != 0.0) jedesgewaehlte(m, [&](tobjekt_mincad& o) { o.add_dx_dy(dx, dy); });
  if (!eingepasst) {
    const double r = hoehe0 > 0.0 ? h / hoehe0 : h;
    if (r > 0.0 && std::fabs(1.0 - r) > 0.001)
      jedesgewaehlte(m, [&](tobjekt_mincad& o) {
        o.myzoomchar(1.0 / r, 1);
        if (lebendertext(&o)) o.texte->gross = std::min(o.texte->gross, textgroessegrenze);
      });
  }
  // The select tool drops every selection: the pasted objects are chosen again.
  if (plat::isWindow(m.hhwndback)) {
    plat::sendMessage(m.hhwndback, plat::WM_COMMAND, 101, 0);
    for (int32_t i = erstesneues; i < m.CObjektliste->Count(); ++i) m.CObjektliste->get(i)->janein = 1;
  }
  m.selektionsrechteck();
  m.setes_ist_was_selektiert(true);
}

}  // namespace

tMincadKlemmbrett::tMincadKlemmbrett() { neuzuladenezeichensaetze.resize(1); }

bool tMincadKlemmbrett::checkklemmbrett() {
  std::optional<std::string> b = plat::clipboardGet(klemmbrettformat);
  if (!b) return false;
  std::string erste = b->substr(0, b->find('\n'));
  if (!erste.empty() && erste.back() == '\r') erste.pop_back();
  return erste == klem_kennnung;
}

void tMincadKlemmbrett::puttzeichensaetze() {
  // A font kept by its name goes with the texts copied that name it.
  tschriftslotmenge benutzt{};
  const tmincad& m = *aktmincad;
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i)
    if (const tobjekt_mincad* o = m.CObjektliste->get(i); o->janein != 0) textschriftslotmerken(*o, benutzt);
  auto gelistet = [&](int n) {
    return schriftslotinbenutzung(n) || (schriftslotvergeben(n) && benutzt[size_t(n)]);
  };
  int32_t c = 0;
  for (int n = 0; n < schriftslotanzahl; ++n) c += gelistet(n);
  plusint(c);
  for (int n = 0; n < schriftslotanzahl; ++n) {
    if (!gelistet(n)) continue;
    const t_char_vec& v = *schriftvektor[size_t(n)];
    plusint(n);
    plusstr(pfadzeile(schriftnameohnepfad(v.charname)));
    plusint(v.artset);
    if (v.artset != 1) continue;
    plat::LogFont lf;
    if (schriftlogfont[size_t(n)]) lf = *schriftlogfont[size_t(n)];
    for (int32_t w : {lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfOrientation, lf.lfWeight})
      plusint(w);
    for (uint8_t w : {lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet, lf.lfOutPrecision,
                      lf.lfClipPrecision, lf.lfQuality, lf.lfPitchAndFamily})
      plusint(w);
  }
}

void tMincadKlemmbrett::puttxmabymab() {
  for (double v : {aktmincad->xma, aktmincad->yma, aktmincad->xmb, aktmincad->ymb}) plusdoub(v);
}

bool tMincadKlemmbrett::getxmabymab(double& nxma, double& nyma, double& nxmb, double& nymb) {
  return reell(*this, nxma) && reell(*this, nyma) && reell(*this, nxmb) && reell(*this, nymb);
}

bool tMincadKlemmbrett::getzeichensaetze(int32_t& kcharset) {
  gelisteteschriften.clear();
  kcharset = 0;
  int32_t c = 0;
  if (!ganzim(*this, c, 0, schriftslotanzahl)) return false;
  std::vector<tMincadKlemmbrettzeichensatze> e(static_cast<size_t>(c));
  for (tMincadKlemmbrettzeichensatze& t : e) {
    if (!ganzim(*this, t.chsetnr, 0, 25) || !getstr(t.name) || !ganzim(*this, t.artset, 0, 1)) return false;
    t.name = schriftnameohnepfad(pfadausdatei(trimmeleerzeichen(zeilentext(t.name))));
    if (t.name.empty()) return false;
    if (t.artset != 1) continue;
    int32_t w[13];
    for (int i = 0; i < 13; ++i)
      if (!ganzim(*this, w[i], i < 5 ? -100000 : 0, i < 5 ? 100000 : 255)) return false;
    t.myfont = {w[0], w[1], w[2], w[3], w[4], uint8_t(w[5]), uint8_t(w[6]), uint8_t(w[7]), uint8_t(w[8]),
                uint8_t(w[9]), uint8_t(w[10]), uint8_t(w[11]), uint8_t(w[12]), t.name};
  }
  gelisteteschriften = std::move(e);
  kcharset = c;
  return true;
}

int32_t tMincadKlemmbrett::zeichensaetzezuordnen(const tschriftslotmenge& benutzt, tklemmschriftzuordnung& zkazkb) {
  for (int32_t k = 0; k < 26; ++k) zkazkb[size_t(k)] = k;
  neuzuladenezeichensaetze.assign(1, {});
  anzneuzuladenezeichensaetze = 0;
  std::array<bool, 26> belegt{};
  const tmincad& m = *aktmincad;
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i)
    if (const tobjekt_mincad* o = m.CObjektliste->get(i); lebendertext(o) && o->texte->chsetnr < 26)
      belegt[o->texte->chsetnr] = true;
  int32_t ergebnis = 0;
  for (const tMincadKlemmbrettzeichensatze& t : gelisteteschriften) {
    // The copying program lists every font it has; only those of the pasted
    // texts are looked for, so that no other is loaded or reported missing.
    if (!benutzt[size_t(t.chsetnr)]) continue;
    int32_t gefunden = -1;
    for (int j = 0; j < schriftslotanzahl && gefunden < 0; ++j) {
      if (!schriftslotinbenutzung(j) || !schriftslotnimmt(t.chsetnr, j)) continue;
      const t_char_vec& v = *schriftvektor[size_t(j)];
      if (v.artset != t.artset || !schriftnamengleich(schriftnameohnepfad(v.charname), t.name)) continue;
      if (t.artset == 1) {
        const plat::LogFont* lf = schriftlogfont[size_t(j)].get();
        if (!lf || lf->lfItalic != t.myfont.lfItalic || (t.myfont.lfWeight != 10 && lf->lfWeight != t.myfont.lfWeight))
          continue;
        // Weight 10 takes any weight; only the slot taken is set to normal.
        if (t.myfont.lfWeight == 10 && lf->lfWeight != 400) setzeschriftslot(j, v.charname, -1, 400);
      }
      gefunden = j;
    }
    // Else a stroke font kept by its name stands for it: its texts are told
    // apart from others', and the user heard of it when it was kept.
    for (int j = 0; j < schriftslotanzahl && gefunden < 0 && t.artset == 0; ++j)
      if (schriftslotvergeben(j) && !schriftslotinbenutzung(j) &&
          schriftnamengleich(schriftvektor[size_t(j)]->charname, t.name))
        gefunden = j;
    // A stroke font listed twice is loaded once.
    for (size_t i = 1; i < neuzuladenezeichensaetze.size() && gefunden < 0 && t.artset == 0; ++i)
      if (const tMincadKlemmbrettzeichensatze& z = neuzuladenezeichensaetze[i];
          z.artset == 0 && schriftnamengleich(schriftnameohnepfad(z.name), t.name))
        gefunden = z.chsetnr;
    if (gefunden >= 0) {
      belegt[size_t(gefunden)] = true;
      zkazkb[size_t(t.chsetnr)] = gefunden;
      continue;
    }
    int32_t frei = -1;
    for (int32_t q = 2; q < 26 && frei < 0; ++q)
      if (!belegt[size_t(q)] && !schriftslotvergeben(q)) frei = q;
    if (frei < 0) {
      zkazkb[size_t(t.chsetnr)] = 1;
      schriftslotsvoll = true;
      continue;
    }
    belegt[size_t(frei)] = true;
    zkazkb[size_t(t.chsetnr)] = frei;
    tMincadKlemmbrettzeichensatze z = t;
    z.chsetnr = frei;
    if (t.artset != 1) z.name = strichschriftdatei(m, t.name);
    neuzuladenezeichensaetze.push_back(z);
    ++anzneuzuladenezeichensaetze;
    ergebnis = 1;
  }
  return ergebnis;
}

bool tMincadKlemmbrett::klemmbrettspeichern(bool ausschneiden) {
  if (!aktmincad) return false;
  tmincad& m = *aktmincad;
  sanduhr(1);
  init();
  plusstr(klem_kennnung);
  puttzeichensaetze();
  puttxmabymab();
  bool geschrieben = false;
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) {
    const tobjekt_mincad* o = m.CObjektliste->get(i);
    if (o->janein == 0 || o->geloescht || o->art == cl_nichts_) continue;
    objektklemmschreiben(*o, *this);
    geschrieben = true;
  }
  plusint(0);
  if (!schreiben(false)) {
    sanduhr(0);
    return false;
  }
  aendereitems();
  bool geloescht = false;
  if (geschrieben && ausschneiden) {
    for (int32_t i = m.CObjektliste->Count() - 1; i >= 0; --i) {
      const tobjekt_mincad* o = m.CObjektliste->get(i);
      if (o->janein == 0 || o->geloescht) continue;
      m.CUndoliste->addgeloescht(geloescht, i, *m.CObjektliste, *m.CRedoliste);
      geloescht = true;
    }
    m.objektesave = false;
  }
  sanduhr(0);
  if (geloescht) {
    m.allesdeselektieren();
    if (plat::isWindow(m.hhwndmain)) plat::invalidateRect(m.hhwndmain, true);
    aendereitems();
  }
  return geschrieben;
}

bool tMincadKlemmbrett::klemmbrettladen() {
  if (!aktmincad) return false;
  tmincad& m = *aktmincad;
  schriftslotsvoll = false;
  if (!lesen()) return false;
  m.allesdeselektieren();
  std::string kennung;
  if (!getstr(kennung) || kennung != klem_kennnung) return false;
  int32_t anzahl = 0;
  if (!getzeichensaetze(anzahl)) return false;
  double xa = 0, ya = 0, xb = 0, yb = 0;
  if (!getxmabymab(xa, ya, xb, yb)) return false;

  // The objects first, into a list of their own.
  std::vector<std::unique_ptr<tobjekt_mincad>> neu;
  for (;;) {
    int32_t art = 0;
    if (!ganz(*this, art)) return false;
    if (art == 0) break;
    if (art < cl_linie_ || art > cl_diagramm_ || art == cl_fonts_ || int32_t(neu.size()) >= maxklemmobjekte)
      return false;
    if (art == cl_text_) {
      // The font slot is the ninth value; the object reader would mend it.
      int32_t slot = -1;
      const size_t p = size_t(mycount) + 8;
      if (p >= zeichenketten.size() || !textzuganzzahl(trimmeleerzeichen(zeichenketten[p]), slot, false) ||
          slot < 0 || slot > 25)
        return false;
    }
    auto o = neuesobjekt(m, tcollecart(art));
    std::string fehler;
    if (!objektklemmlesen(*o, *this, 0.0, 0.0, fehler)) return false;
    neu.push_back(std::move(o));
  }

  // Then the fonts of the pasted texts. A stroke font that cannot be had
  // keeps its slot by its name: its texts are drawn in another font, and a
  // save names it again.
  tschriftslotmenge benutzt{};
  for (const auto& o : neu) textschriftslotmerken(*o, benutzt);
  tklemmschriftzuordnung zuordnung{};
  zeichensaetzezuordnen(benutzt, zuordnung);
  std::vector<int32_t> geladen;
  for (size_t i = 1; i < neuzuladenezeichensaetze.size(); ++i) {
    const tMincadKlemmbrettzeichensatze& z = neuzuladenezeichensaetze[i];
    if (z.artset == 1) {
      if (!schriftlogfont[size_t(z.chsetnr)]) schriftlogfont[size_t(z.chsetnr)] = std::make_unique<plat::LogFont>();
      logfontsetzen(*schriftlogfont[size_t(z.chsetnr)], z.myfont, z.name);
      setzeschriftslot(z.chsetnr, z.name, -1, -1);
      if (schriftvektor[size_t(z.chsetnr)]) schriftvektor[size_t(z.chsetnr)]->artset = 1;
    } else if (!zeichensatzladennr(false, z.chsetnr, z.name)) {
      schriftslotnurname(z.chsetnr, schriftnameohnepfad(z.name));
      dialogmeldungton("Fehler", "Zeichensatz|" + z.name + "|nicht gefunden!|", "OK      |", 1, 1);
    }
    geladen.push_back(z.chsetnr);
  }

  // Now the drawing changes: one undo step for all pasted objects.
  const double dx0 = (m.xmb - m.xma) / 100.0, dy0 = -(m.ymb - m.yma) / 100.0;
  const bool verschieben = m.einfuegenundverschieben == 5;
  const int32_t erstesneues = m.CObjektliste->Count();
  bool erstes = true;
  for (auto& o : neu) {
    if (lebendertext(o.get())) o->texte->chsetnr = uint8_t(zuordnung[o->texte->chsetnr]);
    if (mincadversion >= 2) o->ebene = m.aktu_zeichenebene;
    if (verschieben) o->add_dx_dy(dx0, dy0);
    o->janein = 1;
    const int32_t i = m.CObjektliste->Count();
    m.CObjektliste->Insert(i, std::move(o));
    m.CUndoliste->addneuesobjekt(!erstes, i, *m.CObjektliste, *m.CRedoliste);
    erstes = false;
  }
  // A font loaded or kept that no live text uses goes again.
  for (int32_t q : geladen) {
    bool benutzt = false;
    for (int32_t i = 0; i < m.CObjektliste->Count() && !benutzt; ++i)
      benutzt = lebendertext(m.CObjektliste->get(i)) && m.CObjektliste->get(i)->texte->chsetnr == q;
    if (!benutzt) schriftslotfreigeben(q);
  }
  if (neu.empty()) return false;
  m.objektesave = false;

  einfuegenplatzieren(m, std::fabs(yb - ya), erstesneues);
  if (plat::isWindow(m.hhwndmain)) plat::invalidateRect(m.hhwndmain, true);
  if (schriftslotsvoll)
    dialogmeldungton("Hinweis", "Kein freier Zeichensatz !|Eingefügte Texte erhalten Zeichensatz 1.|", "OK      |", 1, 0);
  aendereitems();
  return true;
}

void tMincadKlemmbrett::aendereitems() {
  if (aktmincad) aktmincad->aendereitems();
}

void tMincadKlemmbrett::selektiertzuruecksetzen() {
  if (aktmincad) aktmincad->allesdeselektieren();
}
