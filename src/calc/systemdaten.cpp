// The loads of the standard cross-sections RQ 1..RQ 5 of the wall model.
#include "calc/laermwand.h"
#include "util/zahltext.h"

namespace {

std::string zahl(long double v, int stellen) { return reellzahltext(1, stellen, static_cast<double>(v)); }

}  // namespace

// Every case scales with the pile spacing a: h grows linearly with the wall height w, m with its
// square. In case 5, a = 2 and w = 4 give h = 2 · 4.25 = 8.5 and m = 2 · (1.6 + 0.07 + 8) = 19.34.
// The slope boeschungsneigung is set as a side effect. A number outside 1..5 leaves h, m and the
// slope untouched, so the caller must give them values beforehand.
void tlaermwand::regelquerschnittlasten(long double& h, long double& m) {
  const long double a = pfahlabstand, w = wandhoehe;
  switch (nrregelquerschnitt) {
    case 1:
      h = a * (w + 9.75L);
      m = a * (1.25L * w + 5.56L + 0.5L * w * w);
      boeschungsneigung = 33.69L;
      break;
    case 2:
      h = a * (w + 1.65L);
      m = a * (1.25L * w + 0.81L + 0.5L * w * w);
      boeschungsneigung = 33.69L;
      break;
    case 3:
      h = a * (w + 6.15L);
      m = a * (1.25L * w + 2.9L + 0.5L * w * w);
      boeschungsneigung = 33.69L;
      break;
    case 4:
      h = a * (w + 2.85L);
      m = a * (0.45L * w + 0.8L + 0.5L * w * w);
      boeschungsneigung = 3.43L;
      break;
    case 5:
      h = a * (w + 0.25L);
      m = a * (0.4L * w + 0.07L + 0.5L * w * w);
      boeschungsneigung = 3.43L;
      break;
    default: break;
  }
}

std::string tlaermwand::getregelquerschnitttext() const {
  // Any number outside 1..4 is labelled RQ 5.
  int nr = (nrregelquerschnitt >= 1 && nrregelquerschnitt <= 4) ? nrregelquerschnitt : 5;
  return "RQ " + ganzzahltext(nr, 0) + " / h = " + zahl(wandhoehe, 2) + " m /  a = " + zahl(pfahlabstand, 2) +
         " m";
}
