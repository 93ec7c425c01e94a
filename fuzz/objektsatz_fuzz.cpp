// Drawing-object records: the text record of drawing and data files and the
// clipboard record, which any process can put there. A record set is read
// whole or refused with the list untouched; what was read writes back to
// records that read to the same objects.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cadmodel/objektdatei.h"
#include "fuzzhilfe.h"

namespace {

// The first byte of an input picks the format: even for file records, odd for clipboard records,
// with the rest split into lines. Both paths start from a list holding one marked line object,
// which shows whether a refusal touched it. What is accepted is written and read again, and the
// file path also compares the two written texts.
std::vector<std::string> zeilen(const std::string& s) {
  std::vector<std::string> z;
  size_t a = 0;
  // With <= the place behind a final line break still counts: "a\n" gives "a" and an empty line,
  // and an empty text gives one empty line.
  while (a <= s.size()) {
    size_t e = s.find('\n', a);
    if (e == std::string::npos) e = s.size();
    std::string t = s.substr(a, e - a);
    // A carriage return before the line break is dropped, so both line ending styles give the same
    // lines.
    if (!t.empty() && t.back() == '\r') t.pop_back();
    z.push_back(t);
    a = e + 1;
  }
  return z;
}

std::string text(const std::vector<std::string>& z) {
  std::string s;
  for (const std::string& t : z) s += t + "\n";
  return s;
}

std::vector<tobjekt_mincad> beispiele() {
  std::vector<tobjekt_mincad> v;
  for (tcollecart art : {cl_linie_, cl_text_, cl_bitmap_, cl_poly_, cl_bezier_, cl_tabelle_, cl_diagramm_}) {
    tobjekt_mincad o;
    o.setzeart(art);
    o.ebene = 2;
    // Which of these parts exists depends on the kind set above, so each is tested before it is
    // filled.
    if (o.polyg) {
      o.polyg->pyg.add(0, 0);
      o.polyg->pyg.add(4, 1.5);
    }
    if (o.bittmapp) o.bittmapp->dateiname = "Ωč bilder/bildγ.png";  // written with escapes
    if (o.diagramm) o.diagramm->anzwerte = 2;
    v.push_back(o);
  }
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  if (fuzzhilfe::saatenerbeten()) {
    std::vector<std::string> z;
    tklemmbrett ck;
    for (const tobjekt_mincad& o : beispiele()) {
      objektsatzschreiben(o, z);
      objektklemmschreiben(o, ck);
    }
    ck.plusint(0);
    // The numbers 0 and 1 match the even and odd first byte that selects the path when the seed is
    // run.
    fuzzhilfe::saat("datei", 0, text(z));
    fuzzhilfe::saat("klemmbrett", 1, text(ck.zeichenketten));
    fuzzhilfe::saatenfertig();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  if (groesse < 1) return 0;
  const std::string inhalt(reinterpret_cast<const char*>(daten + 1), groesse - 1);
  std::vector<tobjekt_mincad> liste(1);
  liste[0].setzeart(cl_linie_);
  // The mark: after a refusal the list must still hold exactly this one line with x1 = 42.
  liste[0].linie->x1 = 42;
  std::string fehler;
  if (daten[0] % 2 == 0) {
    if (!objektsaetzelesen(zeilen(inhalt), 0, liste, fehler)) {
      FUZZ_PRUEFE(!fehler.empty(), "");
      FUZZ_PRUEFE(liste.size() == 1 && liste[0].linie && liste[0].linie->x1 == 42, fehler);
      return 0;
    }
    std::vector<std::string> w1, w2;
    for (const tobjekt_mincad& o : liste) objektsatzschreiben(o, w1);
    std::vector<tobjekt_mincad> wieder;
    FUZZ_PRUEFE(objektsaetzelesen(w1, 0, wieder, fehler), fehler);
    for (const tobjekt_mincad& o : wieder) objektsatzschreiben(o, w2);
    // The input itself is not compared, since accepted records may be spelled differently from
    // what the writer gives.
    FUZZ_PRUEFE(w1 == w2, fuzzhilfe::unterschied(text(w1), text(w2)));
  } else {
    tklemmbrett ck;
    ck.zeichenketten = zeilen(inhalt);
    if (!objektklemmsaetzelesen(ck, liste, fehler)) {
      FUZZ_PRUEFE(!fehler.empty(), "");
      FUZZ_PRUEFE(liste.size() == 1 && liste[0].linie && liste[0].linie->x1 == 42, fehler);
      return 0;
    }
    tklemmbrett w;
    for (const tobjekt_mincad& o : liste) objektklemmschreiben(o, w);
    std::vector<tobjekt_mincad> wieder;
    FUZZ_PRUEFE(objektklemmsaetzelesen(w, wieder, fehler), fehler);
    // Here only the number of objects is compared, not their contents.
    FUZZ_PRUEFE(wieder.size() == liste.size(), "");
  }
  return 0;
}
