// The DXF reader on any bytes: it reads what it can, hands on only records
// with finite coordinates and polygons within their capacity, keeps its
// limits on block copies, counts the entities it does not read within
// bounds, and never reads or writes out of bounds. Seeded with
// the files an independent writer (ezdxf) makes for the tests and with small
// files of every entity kind.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzzhilfe.h"
#include "output/dxf.h"

namespace {

class tpruefer : public tdxf {
 public:
  void addieretext(const ttexte_mincad& p, int32_t) override {
    FUZZ_PRUEFE(std::isfinite(p.x1) && std::isfinite(p.y1) && std::isfinite(p.gross) && std::isfinite(p.wink),
                p.s_s_t);
    ++n;
  }
  void addierelinie(const tlinie_mincad& p, int32_t) override {
    FUZZ_PRUEFE(std::isfinite(p.x1) && std::isfinite(p.y1) && std::isfinite(p.x2) && std::isfinite(p.y2), "");
    ++n;
  }
  void addierepolygon(const tpolygon_mincad& p, int32_t) override {
    tschraff& s = const_cast<tschraff&>(p.pyg);
    FUZZ_PRUEFE(s.getanz() <= tschraff::maxanz, std::to_string(s.getanz()));
    for (int32_t i = 1; i <= s.getanz(); ++i)
      FUZZ_PRUEFE(std::isfinite(s.getxwert(i)) && std::isfinite(s.getywert(i)), std::to_string(i));
    ++n;
  }
  void dxfmeldung() override {}
  int64_t n = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  if (fuzzhilfe::saatenerbeten()) {
    const std::string ordner = fuzzhilfe::ordner() + "dxfsaaten";
    std::filesystem::create_directories(ordner);
    const std::string skript = "/usr/bin/python3 " TVK_FUZZ_TESTDATA "dxfleserfixtur.py ";
    const std::string befehl = skript + "'" + ordner + "' >/dev/null 2>&1 && " + skript + "--nichtgelesen '" + ordner +
                               "/nichtgelesen.dxf' >/dev/null 2>&1";
    if (std::system(befehl.c_str()) == 0)
      for (const auto& e : std::filesystem::directory_iterator(ordner))
        if (e.path().extension() == ".dxf") fuzzhilfe::saat(e.path().stem().string(), fuzzhilfe::lesen(e.path().string()));
    fuzzhilfe::textsaaten(
        "klein",
        {"0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n0\nEOF\n",
         "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nA\n62\n-3\n6\nS\n0\nENDTAB\n0\nENDSEC\n"
         "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n70\n2\n0\nATTDEF\n70\n1\n0\nARC\n10\n1\n20\n1\n40\n2\n50\n350\n51\n10\n"
         "0\nINSERT\n2\nC\n0\nENDBLK\n0\nBLOCK\n2\nC\n0\nTEXT\n1\n%%c\\U+2211\n0\nENDBLK\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nB\n70\n3\n71\n2\n44\n5\n45\n5\n66\n1\n0\nATTRIB\n1\nx\n70\n0\n"
         "0\nSEQEND\n0\nDIMENSION\n2\nC\n0\nENDSEC\n0\nEOF\n",
         "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1021\n9\n$LIMMAX\n10\n420\n20\n297\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n66\n1\n70\n1\n40\n1\n0\nVERTEX\n10\n0\n20\n0\n42\n1\n"
         "0\nVERTEX\n10\n5\n20\n0\n0\nVERTEX\n70\n128\n10\n1\n20\n1\n0\nSEQEND\n0\nLWPOLYLINE\n90\n3\n70\n1\n43\n0.6\n"
         "10\n0\n20\n0\n42\n-0.5\n10\n3\n20\n3\n10\n0\n20\n5\n0\nELLIPSE\n10\n0\n20\n0\n11\n3\n21\n1\n40\n0.5\n"
         "0\nSPLINE\n71\n3\n40\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n40\n1\n10\n0\n20\n0\n10\n1\n20\n2\n10\n3\n"
         "20\n-1\n10\n4\n20\n0\n0\nSOLID\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n230\n-1\n0\nENDSEC\n0\nEOF\n"});
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  tpruefer d;
  d.dxfbyteslesen(std::string_view(reinterpret_cast<const char*>(daten), groesse));
  FUZZ_PRUEFE(d.n >= 0, "");
  // A file that did not end in its EOF pair is reported, with a line within the file.
  const std::string b = d.lesebericht();
  FUZZ_PRUEFE(!d.globalfehler || !b.empty() || d.abgebrochen, b);
  FUZZ_PRUEFE(d.endezeile <= int64_t(groesse) + 2 && d.fehlerzeile <= int64_t(groesse) + 1, b);
  // The kinds not read: a bounded list of counts the report can show.
  FUZZ_PRUEFE(d.nichtgelesen.size() <= 64, b);
  for (const auto& [art, anzahl] : d.nichtgelesen) FUZZ_PRUEFE(!art.empty() && anzahl > 0 && anzahl <= INT32_MAX, art);
  return 0;
}
