/*
 * Describes groups of file lines as fields of a tfelder, so that one description serves writing
 * and reading. Where a line holds two values or a count governs what follows, a block supplies a
 * writer, a reader and a function that takes a snapshot for undoing the read.
 */
#include "app/blattfelder.h"

#include "dialogs/blattdialoge.h"
#include "util/zahltext.h"

namespace {
constexpr int32_t stifttabellengroesse = 101;
}

void linienart(tfelder& t, int32_t& art, double& laenge) {
  t.block([&art, &laenge](plat::TextFile& f) { f.writeLine(ganzzahltext(art, 0) + " " + dateireell(laenge)); },
          [&art, &laenge, genau = t.genau()](plat::TextFile& f) {
            const std::vector<std::string> w = zeilenwoerter(f, 2, genau);
            // Both words are parsed into locals first; the caller's variables change only after
            // the checks.
            const int32_t a = ganzwort(w[0], "Strichart", 0, 3);
            // The kernel steps through a dash pattern element by element: a
            // vanishing length would never end a line.
            const double l = reellwort(w[1], "Strichlänge", 0.0, 1000.0);
            if (l > 0.0 && l < 0.01) dateiungeeignet("Strichlänge " + w[1] + " (mindestens 0.01)");
            art = a;
            laenge = l;
          },
          [&art, &laenge]() -> std::function<void()> { return [&art, &laenge, a = art, l = laenge] {
            // a and l were copied when the outer lambda ran, so this puts back the values of that
            // moment.
            art = a;
            laenge = l;
          }; });
}

// The order of the chain is the order of the lines in the file. Two margins of at most 50 mm leave
// at least 105 - 100 = 5 mm of the smallest sheet.
void blattmasse(tfelder& t, double& links, double& rechts, double& unten, double& oben, double& zusatz,
                double& breite, double& hoehe) {
  t.reell(links, "Blattrand links", 0.0, 50.0)
      .reell(rechts, "Blattrand rechts", 0.0, 50.0)
      .reell(unten, "Blattrand unten", 0.0, 50.0)
      .reell(oben, "Blattrand oben", 0.0, 50.0)
      .reell(zusatz, "Blattzusatzwert", -blattgrenze, blattgrenze)
      .reell(breite, "Blattbreite", 105.0, groesstesblattbreite)
      .reell(hoehe, "Blatthöhe", 105.0, groesstesblatthoehe);
}

void stiftliste(tfelder& t, int32_t& anzahl, std::array<rstifttype_ext, 102>& stifte) {
  t.block(
      [&anzahl, &stifte](plat::TextFile& f) {
        f.writeLine(ganzzahltext(anzahl, 0));
        tfelder p;
        // The count is not checked on writing, so anzahl must already lie in 0..101; entry 0 of
        // the table is not written.
        for (size_t i = 1; i <= size_t(anzahl); ++i) p.stift(stifte[i]);
        p.schreiben(f);
      },
      [&anzahl, &stifte, genau = t.genau()](plat::TextFile& f) {
        const std::vector<std::string> w = zeilenwoerter(f, 1, genau);
        // Stored before the pens are read, because the loop below depends on the new count. With a
        // count of 3, pens 1 to 3 are read and the entries above keep their contents.
        anzahl = ganzwort(w[0], "Anzahl der Stifte", 0, stifttabellengroesse);
        tfelder p(genau);
        for (size_t i = 1; i <= size_t(anzahl); ++i) p.stift(stifte[i]);
        p.lesen(f);
      },
      [&anzahl, &stifte]() -> std::function<void()> { return [&anzahl, &stifte, n = anzahl, s = stifte] {
        anzahl = n;
        stifte = s;
      }; });
}
