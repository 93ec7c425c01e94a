// The entity readers of the DXF reader: texts, lines, circles, arcs,
// ellipses, splines, solids, polylines and block insertions, and what they
// hand on.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "cadmodel/objektliste.h"
#include "output/acifarben.h"
#include "output/dxf.h"
#include "platform/codec.h"
#include "util/schriftslots.h"

namespace {

// Factor from degrees to radians: angles of the records are in degrees, so they are multiplied by
// it before cos and sin, and results of atan2 are divided by it.
constexpr double grad = std::numbers::pi / 180.0;

bool endlich(double v) { return std::isfinite(v); }

// A double as a float of the records; false when it does not fit.
bool alsfloat(double v, float& f) {
  // Written as a negated comparison so that NaN fails it as well as infinities. On failure f keeps
  // its former value, and the callers either set zahlfehler or drop the text.
  if (!(std::fabs(v) <= 3.0e38)) return false;
  f = float(v);
  return true;
}

// Halves to the even number, as the segment counts are rounded.
int32_t segmentzahl(double spanne, int32_t teilung) {
  // With the default division of 60, a span of 90 degrees gives 15 segments and 45 degrees gives
  // 7.5, rounded to 8. A span of 15 degrees gives 2.5, rounded to 2 and raised to 3, the least
  // number a curve is drawn with.
  const double n = std::nearbyint(spanne * teilung / 360.0);
  return int32_t(std::clamp(n, 3.0, 360.0));
}

// Each replacement repeated from the left until none is left.
void ersetzen(std::string& s, std::string_view alt, std::string_view neu) {
  if (s.find(alt) == std::string::npos) return;
  std::string r;
  r.reserve(s.size());
  // The result is built character by character and only its end is compared, so text left standing
  // by one replacement can take part in the next. From "%%%%uu" with "%%u" removed, the first u
  // leaves "%%" and the second u completes another code, leaving nothing.
  for (char c : s) {
    r += c;
    if (r.size() >= alt.size() && std::string_view(r).substr(r.size() - alt.size()) == alt) {
      r.resize(r.size() - alt.size());
      r += neu;
    }
  }
  s = std::move(r);
}

// The %% codes of DXF texts.
void steuerzeichenersetzen(std::string& s) {
  if (s.find("%%") == std::string::npos) return;
  // The triple percent sign is replaced last, in the final step, because it would otherwise take
  // percent signs that belong to another code: "%%%d" becomes a percent sign and a degree sign
  // here, but would become "%d" if the triple went first.
  for (std::string_view c : {"%%u", "%%U", "%%o", "%%O"}) ersetzen(s, c, "");
  ersetzen(s, "%%d", "°");
  ersetzen(s, "%%D", "°");
  ersetzen(s, "%%p", "±");
  ersetzen(s, "%%P", "±");
  ersetzen(s, "%%c", "Ø");
  ersetzen(s, "%%C", "Ø");
  ersetzen(s, "%%%", "%");
}

const rcolor_ext weiss{255, 255, 255}, schwarz{0, 0, 0};

}  // namespace

// ---------------------------------------------------------------- common rules

bool tdxf::gemeinsam(tgemein& g, const tpaar& q, int32_t standard, const rcolor_ext& stdfarbe) {
  // Returns true when the pair is one of the common codes and is used up, so that the caller skips
  // its own switch. The value 5 for standard means that the colour of the settings outranks the
  // file's colours; the caller then puts that colour into g beforehand, since an entity may come
  // without a layer pair.
  double z = 0.0;
  switch (q.code) {
    case 8: {
      g.layername = q.wert;
      if (q.wert != "0") g.flags |= eigenefarbe;
      if (!ebenesichtbar(q.wert)) g.flags |= ueberspringen;
      rcolor_ext f;
      ebenenfarbe(q.wert, g.artst, f, g.laenge);
      // The entity's own colour number holds, before or after its layer.
      if (!g.farbegesetzt) g.farbe = standard == 5 ? stdfarbe : f;
      return true;
    }
    case 6:
      if (q.wert == "BYLAYER") {
        // The layer's line type stays.
        rcolor_ext f;
        ebenenfarbe(g.layername, g.artst, f, g.laenge);
      } else {
        linientyp(q.wert, g.artst, g.laenge);
      }
      return true;
    case 62: {
      if (standard == 5) return true;
      // Number 256 takes the colour of the layer known so far and leaves farbegesetzt false, so a
      // layer pair coming later still replaces it. Number 0 sets a colour but not eigenefarbe:
      // objektekopieren may then give such an object the colour of the insertion, provided its
      // layer is "0" too.
      const int32_t n = ganzzahl(q.wert);
      if (n == 256) {
        int32_t a;
        float l;
        ebenenfarbe(g.layername, a, g.farbe, l);
      } else {
        if (n != 0) g.flags |= eigenefarbe;
        g.farbe = acifarbe(n);
        g.farbegesetzt = true;
      }
      return true;
    }
    case 67:
      if (ganzzahl(q.wert) == 1) g.flags |= ueberspringen;
      return true;
    case 210:
    case 220:
      // An x or y part in the extrusion direction means that the entity's plane is tilted against
      // the x-y plane. The small tolerance lets rounding residue in the file pass.
      zahl(q.wert, z);
      if (std::fabs(z) > 1e-12) g.flags |= ueberspringen;
      return true;
    case 230:
      zahl(q.wert, z);
      // Only the sign is kept. Each reader applies the mirroring itself, by negating x after its
      // geometry has been worked out in the entity's own coordinates.
      g.spiegeln = z < 0.0;
      return true;
  }
  return false;
}

// Brings pen width, dash settings and the polyline widths back to their defaults before an entity
// is read, since the line record is shared by several readers. Colour is not touched here; the
// callers set it once all pairs have been seen.
void tdxf::objektzuruecksetzen() {
  stdanfdickepolyline_als_poly = stdenddickepolyline_als_poly = 0.0;
  linie.penw = float(std::clamp(standardstiftbreite, 0.0, 1.0e6));
  linie.artstrichel = 0;
  linie.strichellaenge = 5.0f;
  linie.mybits1 = 0;
}

// Must run before points are added, as the shared polygon record starts afresh here. In these
// switches 5 means on and 6 means off: a filled polygon is closed and has no outline, an unfilled
// one is an open line with an outline. The colours are left to the caller.
void tdxf::polygonstil(bool gefuellt) {
  tpolygon_mincad& p = mypolygon_mincad;
  p.pyg.init();
  p.fuellen = gefuellt ? 5 : 6;
  p.mitumriss = gefuellt ? 6 : 5;
  p.schliessen = gefuellt ? 5 : 6;
}

// ---------------------------------------------------------------- output

bool tdxf::bereichpruefen(std::initializer_list<double> werte) {
  // An earlier number error fails the check whatever the values are, so an empty list asks for
  // that error alone. NaN fails imbereich because its comparison is false. The flag verworfen
  // stays set until entitaetlesen has counted the entity.
  bool gut = !zahlfehler;
  for (double v : werte) gut = gut && imbereich(v);
  if (!gut) verworfen = true;
  return gut;
}

// One way out for lines, whether read directly or copied from a block. During a block definition
// the line is stored in the block's list, otherwise it goes to the subclass hook, and while
// fuerinsert is set outside a definition it goes nowhere.
void tdxf::giblinie(const tlinie_mincad& l, int32_t flags) {
  if (!bereichpruefen({l.x1, l.y1, l.x2, l.y2})) return;
  if (binindoblocks && offenerblock >= 0) {
    tobjekt_mincad o;
    o.setzeart(cl_linie_);
    *o.linie = l;
    blockablegen(o, flags);
  } else if (!fuerinsert) {
    addierelinie(l, flags);
  }
}

void tdxf::gibtext(const ttexte_mincad& t, int32_t flags) {
  if (!bereichpruefen({t.x1, t.y1, t.gross}) || !std::isfinite(t.wink)) return;
  if (binindoblocks && offenerblock >= 0) {
    tobjekt_mincad o;
    o.setzeart(cl_text_);
    *o.texte = t;
    blockablegen(o, flags);
  } else if (!fuerinsert) {
    addieretext(t, flags);
  }
}

void tdxf::gibpolygon(const tpolygon_mincad& p, int32_t flags) {
  if (!bereichpruefen({})) return;
  tschraff& s = const_cast<tschraff&>(p.pyg);
  // The points of a polygon are numbered from 1. One point out of range rejects the whole polygon,
  // so that no outline with a missing corner is handed on.
  for (int32_t i = 1; i <= s.getanz(); ++i)
    if (!bereichpruefen({s.getxwert(i), s.getywert(i)})) return;
  if (binindoblocks && offenerblock >= 0) {
    if (flags & ueberspringen) return;
    if (MyDxfObjektListe->Count() >= maxblockobjekte) {
      vollstaendiggeladen = false;
      return;
    }
    const int32_t i = MyDxfObjektListe->addpolygon(p);
    // The flags stay with the stored object, because objektekopieren later needs eigenefarbe to
    // decide whether an insertion may recolour it. Both flags together give at most 3, which fits
    // the byte.
    MyDxfObjektListe->get(i)->janein = uint8_t(flags);
  } else if (!fuerinsert) {
    addierepolygon(p, flags);
  }
}

void tdxf::blockablegen(const tobjekt_mincad& o, int32_t flags) {
  // Hidden objects are dropped at definition time, so insertions of the block need no test for
  // them. Polygons follow the same two rules in gibpolygon, where they are stored by another call.
  if (flags & ueberspringen) return;
  if (MyDxfObjektListe->Count() >= maxblockobjekte) {
    vollstaendiggeladen = false;
    return;
  }
  const int32_t i = MyDxfObjektListe->addkopie(o);
  MyDxfObjektListe->get(i)->janein = uint8_t(flags);
}

// ---------------------------------------------------------------- dispatch

bool tdxf::entitaetlesen(std::string_view name, int32_t& polyflags) {
  // The kind is settled before further pairs are read, since reading moves on from the pair that
  // holds the name. A name not in the list ends up as a dimension, so the caller must pass only
  // the kinds named here or a dimension.
  enum art { text, polyline, lwpolyline, vertex, kreis, ellipse, spline, bogen, linie_, punkt, solid, trace, insert,
             dimension };
  const art a = name == "TEXT"         ? text
                : name == "POLYLINE"   ? polyline
                : name == "LWPOLYLINE" ? lwpolyline
                : name == "VERTEX"     ? vertex
                : name == "CIRCLE"     ? kreis
                : name == "ELLIPSE"    ? ellipse
                : name == "SPLINE"     ? spline
                : name == "ARC"        ? bogen
                : name == "LINE"       ? linie_
                : name == "POINT"      ? punkt
                : name == "SOLID"      ? solid
                : name == "TRACE"      ? trace
                : name == "INSERT"     ? insert
                                       : dimension;
  zahlfehler = verworfen = false;
  while (ohnecr.size() > 1) ohnecr.pop_front();  // the last may hold the current pair
  // An entity beyond the drawing's range counts once, whatever it made.
  struct zaehler {
    tdxf& d;
    // The destructor counts on every return path below, including the early ones. An insertion
    // whose block yields many copies beyond the range therefore adds one, not one for each copy.
    ~zaehler() {
      if (d.verworfen) ++d.ausserhalb;
      d.verworfen = false;
    }
  } z{*this};
  // These kinds read their pairs themselves because they reach over more than one entity: a run of
  // vertices, or an insertion with its attributes. The others consist of one list of pairs, read
  // once here and handed to their reader.
  if (a == vertex) return vertexlesen(polyflags);
  if (a == insert || a == dimension) return insertlesen(a == dimension);
  if (!lesenbis0(paare1)) return false;
  switch (a) {
    case text: textlesen(paare1, false); break;
    case polyline: polylinelesen(paare1, polyflags); break;
    case lwpolyline: lwpolylinelesen(paare1); break;
    case kreis: kreislesen(paare1); break;
    case ellipse: ellipselesen(paare1); break;
    case spline: splinelesen(paare1); break;
    case bogen: bogenlesen(paare1); break;
    case linie_: linielesen(paare1, false); break;
    case punkt: linielesen(paare1, true); break;
    case solid: solidlesen(paare1, "SOLID"); break;
    case trace: solidlesen(paare1, "TRACE"); break;
    default: break;
  }
  return true;
}

bool tdxf::uebergehen(std::string_view name) {
  const std::string art(name);  // the pairs below take the place of the name
  bool sichtbar = true;
  // The body runs at least once because the current pair on entry is the entity's own "0" pair;
  // testing the code first would end the loop at once. It stops with the next "0" pair current.
  do {
    if (!paarlesen()) return false;
    if ((akt.code == 67 && (ganzzahl(akt.wert) & 1)) || (akt.code == 8 && !ebenesichtbar(akt.wert)))
      sichtbar = false;
  } while (akt.code != 0);
  if (sichtbar) nichtgelesenzaehlen({{art, 1}}, 1);
  return true;
}

// Into the block being defined, else into the import's count; each count is
// held to what the report can show.
void tdxf::nichtgelesenzaehlen(const tartenzahl& arten, int64_t mal) {
  tartenzahl* ziel = binindoblocks && offenerblock >= 0 ? &bloecke[size_t(offenerblock)].nichtgelesen
                     : fuerinsert                       ? nullptr
                                                        : &nichtgelesen;
  // When a block is copied into the block being defined, source and target could be the same map,
  // which would then be changed while it is walked through.
  if (!ziel || ziel == &arten || mal <= 0) return;
  // A damaged file may name any number of kinds.
  constexpr size_t meistearten = 64;
  for (const auto& [art, anzahl] : arten) {
    auto it = ziel->find(art);
    if (it == ziel->end()) {
      // Only kinds not yet in the map are refused when it is full; those already listed go on
      // counting.
      if (ziel->size() >= meistearten) continue;
      it = ziel->emplace(art, 0).first;
    }
    // The single count is cut to 32 bits before it is multiplied, so that even a million
    // placements keep the product near 2e15, well inside 64 bits. The sum is cut again afterwards.
    it->second = std::min<int64_t>(it->second + std::min<int64_t>(anzahl, INT32_MAX) * mal, INT32_MAX);
  }
}

// ---------------------------------------------------------------- texts

void tdxf::textlesen(const std::vector<tpaar>& p, bool attrib) {
  // Cleared here as well as in entitaetlesen because one insertion may bring several attributes,
  // and a bad number in one must not suppress the next.
  zahlfehler = false;
  const bool stdan = mitstandardfarbetexte == 5;
  tgemein g;
  if (stdan) g.farbe = stdtext;
  texte.chsetnr = 0;
  texte.mytbits1 = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, wink = 0, z = 0;
  bool h11 = false, h21 = false, hatroh = false;
  int32_t ausrichtung = 0, attflags = 0;
  std::string_view roh;
  for (const tpaar& q : p) {
    // An attribute's own colour number is passed over, so its colour comes from the settings or
    // from its layer.
    if (q.code == 62 && attrib) continue;
    if (gemeinsam(g, q, mitstandardfarbetexte, stdtext)) continue;
    switch (q.code) {
      case 7: {
        if (attrib) break;
        std::string stil(q.wert);
        for (char& c : stil) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (stil.find("greek") == std::string::npos) break;
        // A style with "greek" in its name takes the first loaded slot of kind 1 whose font face
        // contains "symbol", compared in lower case. If there is none, slot 0, set above, remains.
        for (int k = 1; k <= 25; ++k) {
          const auto& v = schriftvektor[size_t(k)];
          const auto& f = schriftlogfont[size_t(k)];
          if (!v || !v->charsetgeladen || v->artset != 1 || !f) continue;
          std::string face = f->lfFaceName;
          for (char& c : face) c = char(std::tolower(static_cast<unsigned char>(c)));
          if (face.find("symbol") != std::string::npos) {
            texte.chsetnr = uint8_t(k);
            break;
          }
        }
        break;
      }
      case 10: zahl(q.wert, x1); break;
      case 20: zahl(q.wert, y1); break;
      case 11: zahl(q.wert, x2), h11 = true; break;
      case 21: zahl(q.wert, y2), h21 = true; break;
      case 40:
        zahl(q.wert, z);
        // A height that does not fit a float is treated as a number error, which makes gibtext
        // reject the text rather than draw it with the height of an earlier one.
        if (!alsfloat(z * faktorschriftgroesse, texte.gross)) zahlfehler = true;
        break;
      case 50: zahl(q.wert, wink); break;
      case 72: ausrichtung = ganzzahl(q.wert); break;
      case 70: attflags = ganzzahl(q.wert); break;
      case 1:
        // Blanks at either end belong to the text.
        roh = q.roh;
        hatroh = true;
        break;
    }
  }
  // White text turns black, but only when the colour comes from the file; a white chosen in the
  // settings stays.
  if (!stdan && g.farbe == weiss) g.farbe = schwarz;
  texte.ro = g.farbe.r;
  texte.gr = g.farbe.g;
  texte.bl = g.farbe.b;
  befehlzaehlen(attrib ? "ATTRIB" : "TEXT");
  // An attribute with any flag bit set is not drawn. It is left only here, after the loop and the
  // progress count. For a plain text, code 70 has no effect.
  if (attrib && attflags != 0) return;
  const bool beide = h11 && h21;
  double x = x1, y = y1;
  // The second point replaces the first only when both of its coordinates were given. Kinds 3 and
  // 5 centre the text between the points, and kind 3 also takes its angle from them: (0, 0) and
  // (10, 10) give the position (5, 5) and 45 degrees. Other values keep the first point.
  switch (ausrichtung) {
    case 1:
    case 2:
      texte.mytbits1 = ausrichtung;
      if (beide) x = x2, y = y2;
      break;
    case 3:
    case 5:
      texte.mytbits1 = 1;
      if (beide) {
        x = 0.5 * (x1 + x2), y = 0.5 * (y1 + y2);
        if (ausrichtung == 3 && (x2 != x1 || y2 != y1)) wink = std::atan2(y2 - y1, x2 - x1) / grad;
      }
      break;
    case 4:
      texte.mytbits1 = 1;
      if (beide) x = x2, y = y2;
      break;
  }
  // Mirroring comes after the alignment because that works with the unmirrored points. Negating x
  // turns a direction of 30 degrees into one of 150, hence 180 minus the angle.
  if (g.spiegeln) {
    x = -x;
    wink = 180.0 - wink;
  }
  texte.x1 = x;
  texte.y1 = y;
  if (!alsfloat(wink, texte.wink)) zahlfehler = true;
  if (hatroh) {
    // Decoding comes first, because the signs put in for the %% codes are already in the decoded
    // form and must not be decoded again.
    texte.s_s_t = textdekodieren(roh);
    steuerzeichenersetzen(texte.s_s_t);
    // The drawing's file is Windows-1252: the text is what it will hold. A
    // text that is not drawn is not counted.
    if (g.flags & ueberspringen)
      texte.s_s_t = plat::cp1252Text(texte.s_s_t);
    else
      ersetzt.nimm(texte.s_s_t);
  }
  if (!texte.s_s_t.empty()) gibtext(texte, g.flags);
}

// ---------------------------------------------------------------- lines, circles, arcs

void tdxf::linielesen(const std::vector<tpaar>& p, bool punkt) {
  objektzuruecksetzen();
  tgemein g;
  if (mitstandardfarbelinien == 5) g.farbe = stdline;
  for (const tpaar& q : p) {
    if (q.code == 230 || (punkt && (q.code == 210 || q.code == 220))) continue;  // points in world coordinates
    if (gemeinsam(g, q, mitstandardfarbelinien, stdline)) continue;
    switch (q.code) {
      case 10: zahl(q.wert, linie.x1); break;
      case 20: zahl(q.wert, linie.y1); break;
      case 11:
        if (!punkt) zahl(q.wert, linie.x2);
        break;
      case 21:
        if (!punkt) zahl(q.wert, linie.y2);
        break;
    }
  }
  befehlzaehlen(punkt ? "POINT" : "LINE");
  // A point is handed on as a line of length zero. The end is copied after the loop, so the order
  // of the coordinate pairs does not matter.
  if (punkt) linie.x2 = linie.x1, linie.y2 = linie.y1;
  linie.myrgb = g.farbe;
  linie.artstrichel = g.artst;
  linie.strichellaenge = g.laenge;
  linie.tuep = 0;
  giblinie(linie, g.flags);
}

void tdxf::kreislesen(const std::vector<tpaar>& p) {
  objektzuruecksetzen();
  tgemein g;
  if (mitstandardfarbelinien == 5) g.farbe = stdline;
  double r = 0.0;
  for (const tpaar& q : p) {
    if (gemeinsam(g, q, mitstandardfarbelinien, stdline)) continue;
    switch (q.code) {
      case 10: zahl(q.wert, linie.x1); break;
      case 20: zahl(q.wert, linie.y1); break;
      case 40: zahl(q.wert, r); break;
    }
  }
  befehlzaehlen("CIRCLE");
  // The point on the circle from the final centre, whatever came first.
  linie.x2 = linie.x1 + r;
  linie.y2 = linie.y1;
  // Centre and circle point are mirrored together, which keeps their distance, the radius: centre
  // (5, 2) with radius 3 gives (5, 2) and (8, 2), mirrored (-5, 2) and (-8, 2). The value 3 in
  // tuep below marks the record as a circle; lines carry 0.
  if (g.spiegeln) linie.x1 = -linie.x1, linie.x2 = -linie.x2;
  linie.myrgb = g.farbe;
  linie.artstrichel = g.artst;
  linie.strichellaenge = g.laenge;
  linie.tuep = 3;
  giblinie(linie, g.flags);
}

void tdxf::bogenlesen(const std::vector<tpaar>& p) {
  objektzuruecksetzen();
  tgemein g;
  if (mitstandardfarbelinien == 5) g.farbe = stdline;
  for (const tpaar& q : p) {
    if (gemeinsam(g, q, mitstandardfarbelinien, stdline)) continue;
    switch (q.code) {
      case 10: zahl(q.wert, arcxm); break;
      case 20: zahl(q.wert, arcym); break;
      case 40: zahl(q.wert, arcrad); break;
      case 50: zahl(q.wert, arcanf); break;
      case 51: zahl(q.wert, arcend); break;
    }
  }
  befehlzaehlen("ARC");
  // Colour and dash settings must be in the line record before bogensegmente runs, because it
  // changes only the coordinates and tuep for each chord.
  linie.myrgb = g.farbe;
  linie.artstrichel = g.artst;
  linie.strichellaenge = g.laenge;
  bogensegmente(arcxm, arcym, arcrad, arcrad, arcanf, arcend, g.flags, g.spiegeln);
}

void tdxf::bogensegmente(double cx, double cy, double rx, double ry, double a1, double a2, int32_t flags,
                         bool spiegeln) {
  if (!bereichpruefen({cx, cy, rx, ry}) || !endlich(a1) || !endlich(a2)) return;
  // Angles within one turn; an end not above the start runs on through 360
  // (equal angles: the full circle).
  a1 = std::fmod(a1, 360.0);
  if (a1 < 0) a1 += 360.0;
  a2 = std::fmod(a2, 360.0);
  if (a2 < 0) a2 += 360.0;
  if (a2 <= a1) a2 += 360.0;
  // An arc from 350 to 10 degrees now ends at 370, so its span is 20; with a division of 60 that
  // is 3.33, rounded to 3 chords.
  const int32_t n = segmentzahl(a2 - a1, autocad_kreisteilung);
  const double s = spiegeln ? -1.0 : 1.0;
  double xa = s * (cx + rx * std::cos(a1 * grad)), ya = cy + ry * std::sin(a1 * grad);
  linie.tuep = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const double a = (a1 + (a2 - a1) * i / n) * grad;
    const double xb = s * (cx + rx * std::cos(a)), yb = cy + ry * std::sin(a);
    linie.x1 = xa;
    linie.y1 = ya;
    linie.x2 = xb;
    linie.y2 = yb;
    giblinie(linie, flags);
    // Each chord starts at the exact end of the one before, so no gap can arise from rounding.
    xa = xb;
    ya = yb;
  }
}

// ---------------------------------------------------------------- ellipse, spline

void tdxf::ellipselesen(const std::vector<tpaar>& p) {
  tgemein g;
  if (mitstandardfarbelinien == 5) g.farbe = stdline;
  double cx = 0, cy = 0, mx = 0, my = 0, ratio = 0, t1 = 0, t2 = 2 * std::numbers::pi;
  bool hc = false, hcy = false, hmx = false, hmy = false, hr = false;
  for (const tpaar& q : p) {
    if (gemeinsam(g, q, mitstandardfarbelinien, stdline)) continue;
    switch (q.code) {
      // Values of -1e33 and below count as not given. Centre, major axis and ratio must all be
      // present, or the ellipse is not drawn; the two parameters may be missing and then stand for
      // the full ellipse.
      case 10: hc = zahl(q.wert, cx) && cx > -1e33; break;
      case 20: hcy = zahl(q.wert, cy) && cy > -1e33; break;
      case 11: hmx = zahl(q.wert, mx) && mx > -1e33; break;
      case 21: hmy = zahl(q.wert, my) && my > -1e33; break;
      case 40: hr = zahl(q.wert, ratio) && ratio > -1e33; break;
      case 41: zahl(q.wert, t1); break;
      case 42: zahl(q.wert, t2); break;
    }
  }
  befehlzaehlen("ELLIPSE");
  if (!hc || !hcy || !hmx || !hmy || !hr || (mx == 0 && my == 0)) return;
  polygonstil(false);
  tpolygon_mincad& py = mypolygon_mincad;
  py.myumrisstift = {float(std::clamp(standardstiftbreite, 0.0, 1.0e6)), g.farbe.r, g.farbe.g, g.farbe.b};
  py.schraffstrichelung.artst = g.artst;
  py.schraffstrichelung.lstrich = g.laenge;
  // The minor axis is the normal times the major axis, shortened by the ratio:
  // the normal (0, 0, -1) runs the ellipse the other way round.
  const double s = g.spiegeln ? -1.0 : 1.0;
  // For a major axis (4, 0) and a ratio of 0.5 the minor axis is (0, 2), with the opposite normal
  // (0, -2). Unlike circles and arcs, the points are not negated in x; the normal changes only the
  // sense of rotation.
  const double nx = -s * my * ratio, ny = s * mx * ratio;
  double spanne = t2 - t1;
  if (!endlich(spanne)) return;
  // The end may lie before the start: from 5.5 to 1.0 the span is -4.5 and becomes about 1.78. A
  // span of exactly two turns is reduced to zero by fmod and then set to one full turn.
  if (spanne <= 0) spanne += 2 * std::numbers::pi;
  if (spanne > 2 * std::numbers::pi) spanne = std::fmod(spanne, 2 * std::numbers::pi);
  if (spanne <= 0) spanne = 2 * std::numbers::pi;
  // Fifty points make 49 chords, with both ends included. The polygon style is open, so a full
  // ellipse closes only because its last point falls on the first.
  for (int i = 0; i <= 49; ++i) {
    const double t = t1 + spanne * i / 49;
    py.pyg.add(cx + mx * std::cos(t) + nx * std::sin(t), cy + my * std::cos(t) + ny * std::sin(t));
  }
  gibpolygon(py, g.flags);
}

void tdxf::splinelesen(const std::vector<tpaar>& p) {
  tgemein g;
  if (mitstandardfarbelinien == 5) g.farbe = stdline;
  const size_t maxpunkte = size_t(tschraff::maxanz);
  // Points of codes 10/20 (control) and 11/21 (fit): a y completes the x before it.
  struct punktfolge {
    std::vector<double> x, y;
    double xw = 0;
    bool hx = false;
  } kontrolle, anpassung;
  auto xwert = [&](punktfolge& f, std::string_view w) {
    zahl(w, f.xw);
    f.hx = true;
  };
  auto ywert = [&](punktfolge& f, std::string_view w) {
    double y = 0;
    zahl(w, y);
    // A y without an x before it is dropped, and hx is cleared afterwards, so one x can never
    // serve two points. Points beyond the polygon's capacity are ignored, which bounds the memory.
    if (f.hx && f.x.size() < maxpunkte) f.x.push_back(f.xw), f.y.push_back(y);
    f.hx = false;
  };
  std::vector<double> knoten, gewichte;
  double z = 0;
  int32_t grad_ = 3;
  for (const tpaar& q : p) {
    if (gemeinsam(g, q, mitstandardfarbelinien, stdline)) continue;
    switch (q.code) {
      case 10: xwert(kontrolle, q.wert); break;
      case 20: ywert(kontrolle, q.wert); break;
      case 11: xwert(anpassung, q.wert); break;
      case 21: ywert(anpassung, q.wert); break;
      case 40:
        // An unreadable knot still takes its place as 0, which keeps the positions of the
        // following knots. If the order is broken by it, the whole vector is replaced further
        // down.
        if (knoten.size() < 2 * maxpunkte) knoten.push_back(zahl(q.wert, z) ? z : 0.0);
        break;
      case 41:
        if (gewichte.size() < maxpunkte) gewichte.push_back(zahl(q.wert, z) ? z : 0.0);
        break;
      case 71: grad_ = ganzzahl(q.wert); break;
    }
  }
  befehlzaehlen("SPLINE");
  polygonstil(false);
  tpolygon_mincad& poly = mypolygon_mincad;
  poly.myumrisstift = {float(std::clamp(standardstiftbreite, 0.0, 1.0e6)), g.farbe.r, g.farbe.g, g.farbe.b};
  poly.schraffstrichelung.artst = g.artst;
  poly.schraffstrichelung.lstrich = g.laenge;
  const std::vector<double>&px = kontrolle.x, &py = kontrolle.y;
  const size_t n = px.size();
  // One or two control points draw nothing, and the fit points are used only when there are no
  // control points at all and at least three fit points.
  if (n <= 2) {
    // Without a control polygon the fit points are joined.
    if (n == 0 && anpassung.x.size() > 2) {
      for (size_t i = 0; i < anpassung.x.size(); ++i) poly.pyg.add(anpassung.x[i], anpassung.y[i]);
      gibpolygon(poly, g.flags);
    }
    return;
  }
  // Degrees beyond any drawing's (the evaluation costs the square of it) are cut.
  constexpr int32_t maxgrad = 25;
  // A span needs one control point more than the degree, so the degree is at most n - 1. If it is
  // cut here, the given knots no longer match in number and the uniform ones are used.
  const size_t pg = size_t(std::clamp<int32_t>(grad_, 1, std::min<int32_t>(maxgrad, int32_t(n) - 1)));
  // The knots as given when they fit, else clamped and uniform.
  bool knotengut = knoten.size() == n + pg + 1;
  for (size_t i = 0; knotengut && i + 1 < knoten.size(); ++i) knotengut = knoten[i] <= knoten[i + 1];
  // The curve is defined between these two knots only. If they are equal there is no interval to
  // run through.
  if (knotengut) knotengut = knoten[pg] < knoten[n];
  if (!knotengut) {
    // For 5 control points and degree 3 this gives the nine knots 0 0 0 0 1 2 2 2 2. The repeated
    // ends make the curve start and end at the first and last control point.
    knoten.assign(n + pg + 1, 0.0);
    for (size_t i = pg + 1; i < knoten.size(); ++i) knoten[i] = double(std::min(i - pg, n - pg));
  }
  bool gewichtet = gewichte.size() == n;
  for (size_t i = 0; gewichtet && i < n; ++i) gewichtet = gewichte[i] > 0;
  // Sixteen chords for each possible knot span, held one below the capacity because n chords need
  // n + 1 points: 5 control points of degree 3 give 2 spans, 32 chords and 33 points.
  const size_t segmente = std::min<size_t>(size_t(tschraff::maxanz) - 1, 16 * (n - pg));
  const double ta = knoten[pg], te = knoten[n];
  std::vector<double> dx(pg + 1), dy(pg + 1), dw(pg + 1);
  for (size_t i = 0; i <= segmente; ++i) {
    // The last parameter is the end knot itself, so rounding cannot push it beyond the interval.
    const double t = i == segmente ? te : ta + (te - ta) * double(i) / double(segmente);
    // The knot span of t: the last with knot[k] <= t < knot[k + 1], within pg .. n - 1.
    size_t k = size_t(std::upper_bound(knoten.begin() + long(pg), knoten.begin() + long(n) + 1, t) -
                      knoten.begin()) - 1;
    // At the end knot the search yields k = n, one span too far, so it is brought back to n - 1.
    // The loop below then steps back over spans of length zero, which repeated knots cause.
    k = std::clamp(k, pg, n - 1);
    while (k > pg && knoten[k] >= knoten[k + 1]) --k;
    for (size_t j = 0; j <= pg; ++j) {
      const size_t c = j + k - pg;
      // Points are multiplied by their weights and the weights are carried along as a third
      // coordinate, to be divided out at the end. As weights are used only when every one is
      // positive, the divisor stays above zero.
      const double w = gewichtet ? gewichte[c] : 1.0;
      dx[j] = px[c] * w;
      dy[j] = py[c] * w;
      dw[j] = w;
    }
    // De Boor's scheme in place: j runs downwards because each step needs the value at j - 1 from
    // the round before. After pg rounds the curve point stands in the last place.
    for (size_t r = 1; r <= pg; ++r)
      for (size_t j = pg; j >= r; --j) {
        const double nenner = knoten[j + 1 + k - r] - knoten[j + k - pg];
        const double a = nenner > 0 ? (t - knoten[j + k - pg]) / nenner : 0.0;
        dx[j] = (1 - a) * dx[j - 1] + a * dx[j];
        dy[j] = (1 - a) * dy[j - 1] + a * dy[j];
        dw[j] = (1 - a) * dw[j - 1] + a * dw[j];
      }
    poly.pyg.add(dx[pg] / dw[pg], dy[pg] / dw[pg]);
  }
  gibpolygon(poly, g.flags);
}

// ---------------------------------------------------------------- solid, trace

void tdxf::solidlesen(const std::vector<tpaar>& p, std::string_view name) {
  tgemein g;
  if (mitstandardfarbefuellung == 5) g.farbe = stdpoly;
  double z = 0.0;
  for (const tpaar& q : p) {
    if (q.code == 6) continue;
    if (gemeinsam(g, q, mitstandardfarbefuellung, stdpoly)) continue;
    // The last digit of the code is the corner number: codes 10 and 20 belong to corner 0, codes
    // 13 and 23 to corner 3.
    if (q.code >= 10 && q.code <= 13) {
      zahl(q.wert, z);
      solx[q.code - 10] = z;
    } else if (q.code >= 20 && q.code <= 23) {
      zahl(q.wert, z);
      soly[q.code - 20] = z;
    }
  }
  befehlzaehlen(name);
  solidausgeben(g.flags, g.farbe, g.spiegeln);
}

void tdxf::solidausgeben(int32_t flags, const rcolor_ext& farbe, bool spiegeln) {
  const double s = spiegeln ? -1.0 : 1.0;
  if (trace_und_solid_alslinien == 5) {
    objektzuruecksetzen();
    linie.myrgb = farbe;
    linie.tuep = 0;
    // The corners of a solid are stored crosswise, so the outline runs 0, 1, 3, 2. Corners (0, 0),
    // (4, 0), (0, 2), (4, 2) taken in their stored order would form a bow tie instead of a
    // rectangle.
    for (auto [a, b] : {std::pair{0, 1}, {1, 3}, {3, 2}, {2, 0}}) {
      linie.x1 = s * solx[a];
      linie.y1 = soly[a];
      linie.x2 = s * solx[b];
      linie.y2 = soly[b];
      giblinie(linie, flags);
    }
    return;
  }
  polygonstil(true);
  tpolygon_mincad& py = mypolygon_mincad;
  py.fuellfarbe = farbe;
  py.pyg.add(s * solx[0], soly[0]);
  py.pyg.add(s * solx[1], soly[1]);
  // A triangle is given with its fourth corner equal to the third; the repeated point is left out.
  if (solx[3] != solx[2] || soly[3] != soly[2]) py.pyg.add(s * solx[3], soly[3]);
  py.pyg.add(s * solx[2], soly[2]);
  gibpolygon(py, flags);
}

// ---------------------------------------------------------------- polylines

void tdxf::segmentzeichnen(double x1, double y1, double x2, double y2, double w1, double w2, double b,
                           int32_t flags, const rcolor_ext& vertexfarbe, bool spiegeln) {
  w1 = std::fabs(w1);
  w2 = std::fabs(w2);
  const double s = spiegeln ? -1.0 : 1.0;
  // The widths and the bulge b choose the form: no width gives a line or a chain of chords, an
  // equal width under 0.51 without bulge a line with that pen, a bulge with width a filled ring
  // piece, and the rest a filled quadrilateral. Widths of 0.3 at both ends make a line, 0.3 and
  // 0.5 a quadrilateral.
  if (w1 == 0 && w2 == 0) {
    if (std::fabs(b) <= 1e-6) {
      linie.x1 = s * x1;
      linie.y1 = y1;
      linie.x2 = s * x2;
      linie.y2 = y2;
      linie.tuep = 0;
      giblinie(linie, flags);
    } else {
      ausbuchtungsbogen(false, flags, x1, y1, x2, y2, b, w1, w2, vertexfarbe, spiegeln);
    }
  } else if (w1 < 0.51 && w1 == w2 && b == 0) {
    // The pen width is changed for this one line only. Later segments without width, also those of
    // following vertices, rely on the default set by objektzuruecksetzen.
    const float alt = linie.penw;
    linie.penw = float(w1);
    linie.x1 = s * x1;
    linie.y1 = y1;
    linie.x2 = s * x2;
    linie.y2 = y2;
    linie.tuep = 0;
    giblinie(linie, flags);
    linie.penw = alt;
  } else if (std::fabs(b) > 1e-6) {
    if (!(flags & ueberspringen))
      ausbuchtungsbogen(true, flags, x1, y1, x2, y2, b, w1, w2,
                        mitstandardfarbefuellung == 5 ? linie.myrgb : vertexfarbe, spiegeln);
  } else {
    breitesegment(x1, y1, x2, y2, w1, w2, spiegeln);
    mypolygon_mincad.fuellfarbe = linie.myrgb;
    // A segment of length zero leaves the polygon empty, and nothing is handed on.
    if (mypolygon_mincad.pyg.getanz() > 0) gibpolygon(mypolygon_mincad, flags);
  }
  // Drawing an arc leaves its last chord in the line record; this puts the ends of the whole
  // segment there in every case.
  linie.x1 = s * x1;
  linie.y1 = y1;
  linie.x2 = s * x2;
  linie.y2 = y2;
}

bool tdxf::ausbuchtungsbogen(bool breit, int32_t flags, double x1, double y1, double x2, double y2, double b,
                             double w1, double w2, const rcolor_ext& fuellfarbe, bool spiegeln) {
  // Equal ends would make the chord length zero, by which the direction is divided below. The
  // bulge must not be zero either; the caller ensures that by its threshold of 1e-6.
  if (x1 == x2 && y1 == y2) return false;
  const double c = std::hypot(x2 - x1, y2 - y1);
  const double ux = (x2 - x1) / c, uy = (y2 - y1) / c;
  // The centre lies on the perpendicular bisector, to the left of P1 -> P2
  // by c (1 - b²) / (4 b); the arc's middle lies b c / 2 to the right.
  const double t = c / 4.0 * (1.0 / b - b);
  // With P1 (0, 0), P2 (2, 0) and b = 1, t is 0, the centre is (1, 0) and the radius 1. The angles
  // are 180 and 0, the latter running on to 360, so the half circle passes through (1, -1), to the
  // right of the direction of travel.
  const double cx = 0.5 * (x1 + x2) - uy * t, cy = 0.5 * (y1 + y2) + ux * t;
  const double r = std::hypot(x1 - cx, y1 - cy);
  if (!endlich(cx) || !endlich(cy) || !endlich(r)) return false;
  double a1 = std::atan2(y1 - cy, x1 - cx) / grad, a2 = std::atan2(y2 - cy, x2 - cx) / grad;
  // The drawing routines always run counterclockwise. A negative bulge runs clockwise, so start
  // and end change places, and the two widths must change with them below.
  if (b < 0) std::swap(a1, a2);
  if (!breit) {
    bogensegmente(cx, cy, r, r, a1, a2, flags, spiegeln);
    return true;
  }
  breiterbogen(cx, cy, r, a1, a2, b < 0 ? w2 : w1, b < 0 ? w1 : w2, spiegeln);
  mypolygon_mincad.fuellfarbe = fuellfarbe;
  gibpolygon(mypolygon_mincad, flags);
  return true;
}

// Builds the outline of an arc with width: the outer edge forwards, then the inner edge backwards,
// 2 (n + 1) points in all. The width changes evenly along the arc, half of it on each side: radius
// 10 with widths 2 and 4 starts between 9 and 11 and ends between 8 and 12. The caller sets the
// fill colour and hands the polygon on.
void tdxf::breiterbogen(double cx, double cy, double r, double a1, double a2, double w1, double w2, bool spiegeln) {
  polygonstil(true);
  a1 = std::fmod(a1, 360.0);
  if (a1 < 0) a1 += 360.0;
  a2 = std::fmod(a2, 360.0);
  if (a2 < 0) a2 += 360.0;
  if (a2 <= a1) a2 += 360.0;
  const int32_t n = segmentzahl(a2 - a1, autocad_kreisteilung);
  const double s = spiegeln ? -1.0 : 1.0;
  tschraff& pg = mypolygon_mincad.pyg;
  auto punkt = [&](int32_t i, double seite) {
    const double a = (a1 + (a2 - a1) * i / n) * grad;
    const double h = 0.5 * (w1 + (w2 - w1) * i / n);
    const double rr = r + seite * h;
    pg.add(s * (cx + rr * std::cos(a)), cy + rr * std::sin(a));
  };
  for (int32_t i = 0; i <= n; ++i) punkt(i, 1.0);
  for (int32_t i = n; i >= 0; --i) punkt(i, -1.0);
}

// The corners lie half the width to each side of the segment: from (0, 0) to (10, 0) with widths 2
// and 4 they are (0, -1), (0, 1), (10, 2), (10, -2). The style is set before the length test, so
// that a segment of length zero does not leave the points of an earlier polygon behind.
void tdxf::breitesegment(double x1, double y1, double x2, double y2, double w1, double w2, bool spiegeln) {
  polygonstil(true);
  const double l = std::hypot(x2 - x1, y2 - y1);
  if (!(l > 0)) return;
  const double ux = (x2 - x1) / l, uy = (y2 - y1) / l;
  const double s = spiegeln ? -1.0 : 1.0;
  tschraff& pg = mypolygon_mincad.pyg;
  pg.add(s * (x1 + uy * w1 / 2), y1 - ux * w1 / 2);
  pg.add(s * (x1 - uy * w1 / 2), y1 + ux * w1 / 2);
  pg.add(s * (x2 - uy * w2 / 2), y2 + ux * w2 / 2);
  pg.add(s * (x2 + uy * w2 / 2), y2 - ux * w2 / 2);
}

// Draws nothing: the header's widths, colour, dash settings, mirroring and closed flag are kept in
// members for vertexlesen, which is called when the vertices follow.
void tdxf::polylinelesen(const std::vector<tpaar>& p, int32_t& polyflags) {
  objektzuruecksetzen();
  polygongeschlossen = false;
  tgemein g;
  if (mitstandardfarbelinien == 5) g.farbe = stdline;
  double z = 0.0;
  for (const tpaar& q : p) {
    if (gemeinsam(g, q, mitstandardfarbelinien, stdline)) continue;
    switch (q.code) {
      case 40: stdanfdickepolyline_als_poly = zahl(q.wert, z) ? z : 0.0; break;
      case 41: stdenddickepolyline_als_poly = zahl(q.wert, z) ? z : 0.0; break;
      case 66: linie.tuep = 0; break;
      case 70: polygongeschlossen = ganzzahl(q.wert) & 1; break;
    }
  }
  befehlzaehlen("POLYLINE");
  linie.myrgb = g.farbe;
  linie.artstrichel = g.artst;
  linie.strichellaenge = g.laenge;
  polyfarbe = g.farbe;
  polyartst = g.artst;
  polylaenge = g.laenge;
  polyspiegeln = g.spiegeln;
  polyfarbeeigen = g.farbegesetzt;
  // The number error itself is cleared before the next entity, so it is turned into the flag that
  // hides all vertices of this polyline.
  polyflags = zahlfehler ? ueberspringen : g.flags;
}

bool tdxf::vertexlesen(int32_t polyflags) {
  struct punkt {
    double x = 0, y = 0, w1 = 0, w2 = 0, b = 0;
  };
  const double d1 = stdanfdickepolyline_als_poly, d2 = stdenddickepolyline_als_poly;
  // a is the start and e the end of the segment being collected. Width and bulge belong to the
  // vertex where a segment starts; vertices without own widths take those of the header.
  punkt a{0, 0, d1, d2, 0}, e{0, 0, d1, d2, 0}, erster;
  int32_t xanz = 0, yanz = 0;
  bool erstergespeichert = false;
  rcolor_ext vertexfarbe = polyfarbe;
  int32_t flags = polyflags;
  bool fehler = false;
  while (ist(0, "VERTEX")) {
    zahlfehler = false;
    if (!lesenbis0(paare1)) return false;
    // Settled before the pairs are looked at, because the counters change as soon as the first
    // coordinate comes.
    const bool erstereckpunkt = xanz == 0 && yanz == 0;
    punkt& v = erstereckpunkt ? a : e;
    for (const tpaar& q : paare1) {
      double z = 0.0;
      switch (q.code) {
        case 8: {
          if (q.wert != "0") flags |= eigenefarbe;
          if (!ebenesichtbar(q.wert)) flags |= ueberspringen;
          rcolor_ext f;
          int32_t artst;
          float laenge;
          ebenenfarbe(q.wert, artst, f, laenge);
          // A colour of the polyline's own outranks the vertex's layer, as
          // for the light-weight polyline.
          if (!polyfarbeeigen) {
            vertexfarbe = f;
            linie.myrgb = mitstandardfarbelinien == 5 ? stdline : f;
          }
          linie.artstrichel = artst;
          linie.strichellaenge = laenge;
          break;
        }
        case 6: linientyp(q.wert, linie.artstrichel, linie.strichellaenge); break;
        case 10:
          zahl(q.wert, z);
          // The counters say how many of the two places are filled: the first x goes to a, later
          // ones to e. x and y are counted apart, and a segment is drawn only when both stand at
          // 2.
          if (xanz < 2) ++xanz;
          (xanz == 1 ? a : e).x = z;
          break;
        case 20:
          zahl(q.wert, z);
          if (yanz < 2) ++yanz;
          (yanz == 1 ? a : e).y = z;
          break;
        case 40: v.w1 = zahl(q.wert, z) ? z : 0.0; break;
        case 41: v.w2 = zahl(q.wert, z) ? z : 0.0; break;
        case 42: v.b = zahl(q.wert, z) ? z : 0.0; break;
        case 62: {
          if (mitstandardfarbelinien == 5) break;
          const int32_t n = ganzzahl(q.wert);
          if (n != 0 && n != 256) flags |= eigenefarbe;
          if (n != 256) linie.myrgb = vertexfarbe = acifarbe(n);
          break;
        }
        case 67:
          if (ganzzahl(q.wert) == 1) flags |= ueberspringen;
          break;
        case 210:
        case 220:
          zahl(q.wert, z);
          if (std::fabs(z) > 1e-12) flags |= ueberspringen;
          break;
        case 70: {
          const int32_t f = ganzzahl(q.wert);
          // In the DXF format a vertex with bit 128 but without 64 describes a face of a mesh and
          // not a position. Its coordinates have already been counted, so the count is taken back
          // and the next vertex overwrites them.
          if ((f & 128) && !(f & 64)) {
            xanz = std::max(0, xanz - 1);
            yanz = std::max(0, yanz - 1);
          }
          break;
        }
      }
    }
    // A bad number spoils the rest of the run, since each later segment hangs on the vertex before
    // it. The flag is cleared for reading each vertex and set again here, before anything is
    // drawn.
    fehler = fehler || zahlfehler;
    zahlfehler = fehler;
    if (xanz == 2 && yanz == 2) {
      segmentzeichnen(a.x, a.y, e.x, e.y, a.w1, a.w2, a.b, flags, vertexfarbe, polyspiegeln);
      // The first start point is kept for the closing segment. With vertices A, B and C the loop
      // draws AB and BC, and the step after it draws CA with the widths and bulge of C.
      if (polygongeschlossen && !erstergespeichert) {
        erster = a;
        erstergespeichert = true;
      }
      // The end becomes the next start together with its widths and bulge, and the counters drop
      // to 1 because only that place is filled.
      a = e;
      e = {0, 0, d1, d2, 0};
      xanz = yanz = 1;
    }
  }
  if (polygongeschlossen && erstergespeichert)
    segmentzeichnen(a.x, a.y, erster.x, erster.y, a.w1, a.w2, a.b, flags, vertexfarbe, polyspiegeln);
  befehlzaehlen("VERTEX");
  zahlfehler = false;
  return true;
}

void tdxf::lwpolylinelesen(const std::vector<tpaar>& p) {
  objektzuruecksetzen();
  polygongeschlossen = false;
  tgemein g;
  if (mitstandardfarbelinien == 5) g.farbe = stdline;
  struct punkt {
    double x = 0, y = 0, w1 = 0, w2 = 0, b = 0;
  };
  punkt a, e, erster;
  int32_t angekuendigt = -1, gelesen = 0;
  bool hx = false, erstergespeichert = false, gesetzt = false;
  double x = 0.0;
  // The entity's values come before its vertices; from the first vertex on
  // they are set in the line record.
  auto vorbereiten = [&] {
    if (gesetzt) return;
    gesetzt = true;
    linie.myrgb = g.farbe;
    linie.artstrichel = g.artst;
    linie.strichellaenge = g.laenge;
    linie.tuep = 0;
  };
  // Layer, colour and extrusion may follow the vertices.
  for (const tpaar& q : p) gemeinsam(g, q, mitstandardfarbelinien, stdline);
  for (const tpaar& q : p) {
    double z = 0.0;
    punkt& v = a;  // the vertex just given
    switch (q.code) {
      case 90: angekuendigt = ganzzahl(q.wert); break;
      case 70: polygongeschlossen = ganzzahl(q.wert) & 1; break;
      case 43:
        stdanfdickepolyline_als_poly = stdenddickepolyline_als_poly = zahl(q.wert, z) ? z : 0.0;
        break;
      case 10:
        zahl(q.wert, x);
        hx = true;
        break;
      case 20: {
        if (!hx) break;
        hx = false;
        zahl(q.wert, z);
        vorbereiten();
        ++gelesen;
        // Each new vertex starts with the constant or zero width. Its own widths and bulge follow
        // its coordinates in the file, which is why the segment leaving it is drawn only when the
        // next y arrives.
        punkt neu{x, z, stdanfdickepolyline_als_poly, stdenddickepolyline_als_poly, 0};
        if (gelesen == 1) {
          a = neu;
        } else {
          e = neu;
          segmentzeichnen(a.x, a.y, e.x, e.y, a.w1, a.w2, a.b, g.flags, g.farbe, g.spiegeln);
          if (polygongeschlossen && !erstergespeichert) {
            erster = a;
            erstergespeichert = true;
          }
          a = e;
        }
        break;
      }
      case 40: v.w1 = zahl(q.wert, z) ? z : 0.0; break;
      case 41: v.w2 = zahl(q.wert, z) ? z : 0.0; break;
      case 42: v.b = zahl(q.wert, z) ? z : 0.0; break;
    }
  }
  // The closing segment also needs the announced number of vertices to have been read, so a list
  // cut short is left open. Without code 90 the number stays -1 and never matches.
  if (polygongeschlossen && erstergespeichert && gelesen == angekuendigt)
    segmentzeichnen(a.x, a.y, erster.x, erster.y, a.w1, a.w2, a.b, g.flags, g.farbe, g.spiegeln);
  befehlzaehlen("LWPOLYLINE");
}

// ---------------------------------------------------------------- insert

bool tdxf::insertlesen(bool dimension) {
  if (!lesenbis0(paare1)) return false;
  zahlfehler = false;
  tgemein g;
  teinfuegung e;
  std::string_view name;
  bool attribute = false;
  for (const tpaar& q : paare1) {
    // The 6 asks for the colours of the file whatever the settings say; objektekopieren looks at
    // the settings itself for each kind of object.
    if (gemeinsam(g, q, 6, schwarz)) continue;
    switch (q.code) {
      case 2: name = q.wert; break;
      case 10: zahl(q.wert, e.x10); break;
      case 20: zahl(q.wert, e.y20); break;
      case 41: zahl(q.wert, e.f41); break;
      case 42: zahl(q.wert, e.f42); break;
      case 44: zahl(q.wert, e.a44); break;
      case 45: zahl(q.wert, e.a45); break;
      case 50: zahl(q.wert, e.dre); break;
      case 70: e.spalten = ganzzahl(q.wert); break;
      case 71: e.zeilen = ganzzahl(q.wert); break;
      case 66: attribute = ganzzahl(q.wert) != 0; break;
    }
  }
  e.gespiegelt = g.spiegeln;
  // Kept aside because textlesen clears and sets the same flag for every attribute.
  const bool fehler = zahlfehler;
  if (attribute && !dimension) {
    // Attributes are drawn as texts of their own at the positions they carry; the mapping of the
    // insertion is not applied to them. They are read even if the insertion itself has a bad
    // number, so that the reader stands at the next entity afterwards.
    while (ist(0, "ATTRIB")) {
      if (!lesenbis0(paare2)) return false;
      textlesen(paare2, true);
    }
    if (ist(0, "SEQEND"))
      do {
        if (!paarlesen()) return false;
      } while (akt.code != 0);
  }
  befehlzaehlen("INSERT");
  zahlfehler = false;
  if (fehler) return true;
  // The point in a dimension's code 10 is no insertion point: its block already holds the drawing
  // in its final place, so the mapping must be the neutral one.
  if (dimension) e = teinfuegung{};
  const treclinietexte* b = blocksuchen(name);
  if (!b) {
    // Remembered in the block being defined, one reference a copy.
    if (binindoblocks && offenerblock >= 0 && !name.empty())
      for (const tlage& l : lagen(e, 0.0, 0.0)) {
        // The limit counts references of all blocks together, and lagen subtracts them from the
        // free places in the same way.
        if (++verweiszahl > maxblockobjekte) {
          vollstaendiggeladen = false;
          break;
        }
        bloecke[size_t(offenerblock)].verweise.push_back({std::string(name), l.abb, l.dre, l.hfaktor});
      }
    return true;
  }
  if (!b->binsichtbar) return true;
  std::vector<size_t> pfad;
  // The index identifies the block on the path, which starts empty for each insertion read from
  // the file.
  einfuegen(size_t(b - bloecke.data()), lagen(e, b->x, b->y), g, pfad);
  return true;
}

std::vector<tdxf::tlage> tdxf::lagen(const teinfuegung& e, double bx, double by) {
  std::vector<tlage> r;
  if (e.spalten <= 0 || e.zeilen <= 0) return r;
  const double co = std::cos(e.dre * grad), si = std::sin(e.dre * grad);
  const double hfaktor = std::hypot(co * e.f41, si * e.f42);
  // No more placements than copies may still be made.
  const int64_t frei = binindoblocks ? int64_t(maxblockobjekte) - MyDxfObjektListe->Count() - verweiszahl
                                     : maxeinfuegekopien - kopien;
  // One placement more than is still free is kept, so that the copying runs into its limit and
  // marks the import as incomplete instead of silently drawing fewer. The product is formed in 64
  // bits, where two 32-bit counts cannot overflow.
  const int64_t n = std::min<int64_t>(int64_t(e.spalten) * e.zeilen, std::max<int64_t>(frei, 0) + 1);
  r.reserve(size_t(n));
  for (int32_t c = 0; c < e.spalten; ++c)
    for (int32_t z = 0; z < e.zeilen; ++z) {
      if (int64_t(r.size()) >= n) return r;
      // Before the turn: (x10 + c a44 + (px - bx) f41, y20 + z a45 + (py - by) f42).
      const double u = c * e.a44 - bx * e.f41, v = z * e.a45 - by * e.f42;
      tlage l;
      // Scale, then turn, then shift. With x10 = 10, column distance 5, base point x 1, scale 2
      // and no turn, column 1 has u = 5 - 2 = 3 and tx = 13, so the base point lands at 2 + 13 =
      // 15, which is 10 + 5.
      l.abb = {co * e.f41, -si * e.f42, si * e.f41, co * e.f42, e.x10 + co * u - si * v, e.y20 + si * u + co * v};
      // The mirroring acts on the finished x, including the insertion point, so the whole first
      // row changes its sign.
      if (e.gespiegelt) l.abb.a = -l.abb.a, l.abb.b = -l.abb.b, l.abb.tx = -l.abb.tx;
      l.dre = e.dre;
      l.hfaktor = hfaktor;
      l.gespiegelt = e.gespiegelt;
      r.push_back(l);
    }
  return r;
}

// Copies the block's own objects for every placement in l, then follows its remembered references.
// False means that a limit was reached and ends the whole nesting; insertlesen goes on with the
// next entity all the same.
bool tdxf::einfuegen(size_t block, const std::vector<tlage>& l, const tgemein& g, std::vector<size_t>& pfad) {
  if (l.empty()) return true;
  // Blocks of nothing but references count too, or their nesting would have no bound.
  if (!binindoblocks && !pfad.empty() && ++kopien > maxeinfuegekopien) {
    vollstaendiggeladen = false;
    return false;
  }
  const treclinietexte& q = bloecke[block];
  if (!objektekopieren(q, l, g)) return false;
  // References to blocks defined later: inside a definition they are passed
  // on to the block being defined; outside they are drawn, to any depth, but
  // never into a block that is already being drawn.
  constexpr size_t maxtiefe = 64;
  if (pfad.size() >= maxtiefe) return true;
  pfad.push_back(block);
  for (size_t k = 0; k < q.verweise.size(); ++k) {
    const treclinietexte::verweis v = q.verweise[k];  // the list may grow below
    std::vector<tlage> innen;
    for (const tlage& a : l) {
      tlage n = a;
      // The reference's mapping goes first, into this block's coordinates, and the placement of
      // this block after it. Swapping the two would scale and turn in the wrong system.
      n.abb = a.abb.nach(v.abb);
      n.dre = a.dre + v.dre;
      n.hfaktor = a.hfaktor * v.hfaktor;
      innen.push_back(n);
    }
    if (binindoblocks) {
      // A block inserted into itself during its definition would otherwise append to the very list
      // that this loop walks through.
      if (offenerblock < 0 || size_t(offenerblock) == block) continue;
      auto& ziel = bloecke[size_t(offenerblock)].verweise;
      for (const tlage& n : innen) {
        if (++verweiszahl > maxblockobjekte) {
          vollstaendiggeladen = false;
          pfad.pop_back();
          return false;
        }
        ziel.push_back({v.name, n.abb, n.dre, n.hfaktor});
      }
      continue;
    }
    const treclinietexte* nb = blocksuchen(v.name);
    if (!nb) continue;
    const size_t ni = size_t(nb - bloecke.data());
    // The path holds only the blocks open at the moment, so A holding B holding A stops here,
    // while two references to B side by side are both drawn. For this, every exit below must take
    // its block off the path again.
    if (std::find(pfad.begin(), pfad.end(), ni) != pfad.end()) continue;
    // The base point could not be subtracted when the reference was remembered, as the block was
    // still unknown; it goes in before all other steps.
    for (tlage& n : innen) n.abb = n.abb.nach(tabbildung{1, 0, 0, 1, -nb->x, -nb->y});
    if (!einfuegen(ni, innen, g, pfad)) {
      pfad.pop_back();
      return false;
    }
  }
  pfad.pop_back();
  return true;
}

bool tdxf::objektekopieren(const treclinietexte& q, const std::vector<tlage>& lagen, const tgemein& g) {
  if (!(g.flags & ueberspringen)) nichtgelesenzaehlen(q.nichtgelesen, int64_t(lagen.size()));
  // A block owns the objects from objnr1 up to, but not including, objnr2. The end is fixed before
  // the loop because copies made during a definition are appended to the same list and must not be
  // copied again.
  const int32_t von = std::max(0, q.objnr1), bis = std::min(q.objnr2, MyDxfObjektListe->Count());
  const bool umfaerben = g.flags & eigenefarbe;
  for (int32_t k = von; k < bis; ++k) {
    const tobjekt_mincad* o = MyDxfObjektListe->get(k);
    if (!o) continue;
    // An object takes the insertion's colour only if the insertion has one of its own and the
    // object has none. The settings can still overrule this for each kind of object below.
    const bool neufarbe = umfaerben && !(o->janein & eigenefarbe);
    for (const tlage& l : lagen) {
      // Inside a block definition the block store has its own limit.
      if (binindoblocks ? MyDxfObjektListe->Count() >= maxblockobjekte : ++kopien > maxeinfuegekopien) {
        vollstaendiggeladen = false;
        return false;
      }
      if (o->linie) {
        tmpl = *o->linie;
        l.abb.anwenden(tmpl.x1, tmpl.y1);
        l.abb.anwenden(tmpl.x2, tmpl.y2);
        if (neufarbe && mitstandardfarbelinien != 5) {
          tmpl.myrgb = g.farbe;
          tmpl.artstrichel = g.artst;
          tmpl.strichellaenge = g.laenge;
        }
        // The copy takes the flags of the insertion, not those of the object. During a definition
        // this call stores it in the open block, so nested blocks are resolved into plain objects.
        giblinie(tmpl, g.flags);
      } else if (o->texte) {
        tmpt = *o->texte;
        l.abb.anwenden(tmpt.x1, tmpt.y1);
        // The text turns with the insertion.
        double w = tmpt.wink + l.dre;
        // Turned first and mirrored afterwards, in the same order as the position: a text at 30
        // degrees in an insertion turned by 20 stands at 50, mirrored at 130.
        if (l.gespiegelt) w = 180.0 - w;
        // A height or angle that no longer fits a float costs this one text only; the other
        // placements go on.
        if (!alsfloat(tmpt.gross * l.hfaktor, tmpt.gross) || !alsfloat(w, tmpt.wink)) continue;
        if (neufarbe && mitstandardfarbetexte != 5) tmpt.ro = g.farbe.r, tmpt.gr = g.farbe.g, tmpt.bl = g.farbe.b;
        if (!tmpt.s_s_t.empty()) gibtext(tmpt, g.flags);
      } else if (o->polyg) {
        polygonwerteuebernehmen(tmpy, *o->polyg);
        tschraff& pg = tmpy.pyg;
        for (int32_t i = 1; i <= pg.getanz(); ++i) {
          double x = pg.getxwert(i), y = pg.getywert(i);
          l.abb.anwenden(x, y);
          pg.setzexwert(i, x);
          pg.setzeywert(i, y);
        }
        if (neufarbe && mitstandardfarbefuellung != 5) tmpy.fuellfarbe = g.farbe;
        // Fill and outline follow different settings, so the outline is recoloured on its own, and
        // only where the polygon has one, as ellipses and splines do.
        if (neufarbe && tmpy.mitumriss == 5 && mitstandardfarbelinien != 5)
          tmpy.myumrisstift.r = g.farbe.r, tmpy.myumrisstift.g = g.farbe.g, tmpy.myumrisstift.b = g.farbe.b;
        gibpolygon(tmpy, g.flags);
      }
    }
  }
  return true;
}
