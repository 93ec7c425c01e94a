// The code-page conversion at the file boundary: every Windows-1252 byte
// string comes back unchanged through UTF-8, converting any bytes never
// fails, a text taken as the file will hold it is what the file gives back,
// and escapes of what the code page lacks come back as the characters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzzhilfe.h"
#include "platform/codec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  fuzzhilfe::textsaaten("text", {"Sockelh\xf6he < 0.0 !", "Sockelhöhe", "\x80\x81\x8d\x8f\x90\x9d\x9f",
                                 "\xe2\x82\xac \xc3\xa4", "\xc3", "\xed\xa0\x80", "Bl\xe4tter \xdf",
                                 "/d/\\U+03A9\\U+010D bilder/\xce\xb3.png", "\\U+D835\\U+DEFE\\U+03a9"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  std::string_view roh(reinterpret_cast<const char*>(daten), groesse);
  const std::string utf8 = plat::cp1252ToUtf8(roh);
  FUZZ_PRUEFE(plat::isValidUtf8(utf8), "");
  FUZZ_PRUEFE(plat::utf8ToCp1252(utf8) == roh, "");
  // The bytes taken as UTF-8: well-formed or not, a conversion and back.
  const std::string ansi = plat::utf8ToCp1252(roh);
  FUZZ_PRUEFE(plat::isValidUtf8(plat::cp1252ToUtf8(ansi)), "");
  // The text as the file holds it is what the file gives back, and holds
  // nothing more to lose.
  std::string verloren, nochmal;
  const std::string gehalten = plat::cp1252Text(roh, &verloren);
  FUZZ_PRUEFE(gehalten == plat::cp1252ToUtf8(ansi), "");
  FUZZ_PRUEFE(plat::isValidUtf8(verloren), "");
  FUZZ_PRUEFE(plat::cp1252Text(gehalten, &nochmal) == gehalten && nochmal.empty(), "");
  // A text from a Windows-1252 file comes back through decoding its escapes
  // and escaping again; a text escaped is what the file keeps, and decoded
  // it is the text again unless it held an escape of its own.
  FUZZ_PRUEFE(plat::escapeNon1252(plat::unescapeNon1252(utf8)) == utf8, "");
  if (plat::isValidUtf8(roh)) {
    const std::string zeile = plat::escapeNon1252(roh);
    FUZZ_PRUEFE(plat::cp1252ToUtf8(plat::utf8ToCp1252(zeile)) == zeile, "");
    if (roh.find("\\U+") == std::string_view::npos) FUZZ_PRUEFE(plat::unescapeNon1252(zeile) == roh, "");
  }
  if (plat::isValidUtf8(roh)) {
    // Characters outside the code page become '?', so the length in characters stays.
    size_t zeichen = 0;
    for (unsigned char c : roh) zeichen += (c & 0xC0) != 0x80;
    FUZZ_PRUEFE(ansi.size() == zeichen, "");
  }
  return 0;
}
