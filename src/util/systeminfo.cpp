#include "util/systeminfo.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <utility>
#include <vector>

#include "util/dateien.h"
#include "util/globale.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

// The whole of a file of the kernel's /proc tree (which reports no size).
bool dateitext(const char* name, std::string& text) {
  text.clear();
  std::FILE* f = std::fopen(name, "rb");
  if (!f) return false;
  char puffer[4096];
  size_t n;
  while ((n = std::fread(puffer, 1, sizeof puffer, f)) > 0) text.append(puffer, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

std::string_view getrimmt(std::string_view s) {
  const char* leer = " \t\r\n";
  size_t a = s.find_first_not_of(leer);
  if (a == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(leer);
  return s.substr(a, e - a + 1);
}

// The leading integer of a value such as "6" or "512 KB"; false without one.
bool ganzzahlvon(std::string_view s, int32_t& ziel) {
  s = getrimmt(s);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), ziel);
  return ec == std::errc() && p != s.data();
}

// The EDX feature bits of CPUID function 1 under the names the kernel lists.
constexpr std::array<std::pair<std::string_view, int>, 29> merkmalbits{{
    {"fpu", 0},    {"vme", 1},   {"de", 2},    {"pse", 3},    {"tsc", 4},   {"msr", 5},     {"pae", 6},
    {"mce", 7},    {"cx8", 8},   {"apic", 9},  {"sep", 11},   {"mtrr", 12}, {"pge", 13},    {"mca", 14},
    {"cmov", 15},  {"pat", 16},  {"pse36", 17}, {"pn", 18},   {"clflush", 19}, {"dts", 21}, {"acpi", 22},
    {"mmx", 23},   {"fxsr", 24}, {"sse", 25},  {"sse2", 26},  {"ss", 27},   {"ht", 28},     {"tm", 29},
    {"pbe", 31},
}};

}  // namespace

ttakt taktnormalisieren(long double mhz) {
  // Anything beyond 100 GHz is no clock but a broken file.
  if (!std::isfinite(mhz) || !(mhz > 0.0L) || mhz > 1.0e5L) return {};
  // The roundings of the measured quotient, kept as they were: a tenth that
  // rounds up lifts the whole MHz.
  long double a = std::nearbyint(10.0L * mhz);
  long double b = std::nearbyint(100.0L * mhz);
  if (b - 10.0L * a > 5.0L) a += 1.0L;
  long double m = std::nearbyint(mhz);
  ttakt t;
  t.roh = static_cast<int32_t>(m);
  t.normal = t.roh + (a - 10.0L * m > 5.0L ? 1 : 0);

  // Makers sell clocks in steps of thirds, fifths and tenths of 100 MHz.
  static constexpr int32_t stufen[] = {0, 20, 33, 50, 60, 66, 80, 90, 100};
  int32_t rest = t.normal % 100;
  int32_t beste = 0;
  for (int32_t s : stufen)
    if (std::abs(s - rest) <= std::abs(beste - rest)) beste = s;  // a tie goes to the larger
  t.normal = t.normal - rest + beste;
  return t;
}

std::string prozessornamenstabelle(int32_t herstellernr, int32_t familie, int32_t modell, int32_t markenindex,
                                   int32_t l2cache) {
  switch (herstellernr) {
    case 1:  // Intel
      switch (familie) {
        case 4:
          switch (modell) {
            case 1: return "Intel 486DX Processor";
            case 2: return "Intel 486SX Processor";
            case 3: return "Intel DX2 Processor";
            case 5: return "Intel SX2 Processor";
            case 7: return "Write-Back Enhanced Intel DX2 Processor";
            case 8: return "Intel DX4 Processor";
            default: return "Intel 486 Processor";
          }
        case 5: return "Pentium";
        case 6:
          switch (modell) {
            case 1: return "Pentium Pro";
            case 3: return "Pentium II";
            case 5:
              if (l2cache == 0) return "Celeron";
              if (l2cache == 1024 || l2cache == 2048) return "Pentium II Xeon";
              return "Pentium II";
            case 6: return l2cache == 0 || l2cache == 128 ? "Celeron" : "Pentium II";
            case 7: return l2cache == 1024 || l2cache == 2048 ? "Pentium III Xeon" : "Pentium III";
            case 8:
              if (markenindex == 1) return "Celeron";
              if (markenindex == 3) return "Pentium III Xeon";
              return "Pentium III";
            case 10: return "Pentium III Xeon";
            case 11: return "Pentium III";
            default: return "P6 (Model " + ganzzahltext(modell) + ")";
          }
        case 15:
          switch (markenindex) {
            case 1: return "Celeron";
            case 14: return "Xeon";
            default: return "Pentium 4";
          }
        default: return "P" + ganzzahltext(familie);
      }
    case 2:  // Cyrix
      switch (familie) {
        case 4: return "Cyrix MediaGX";
        case 5:
          if (modell == 2) return "Cyrix 6x86";
          if (modell == 4) return "Cyrix GXm";
          return {};
        case 6: return "6x86MX";
        default: return ganzzahltext(familie) + "x86";
      }
    case 3:  // AMD
      switch (familie) {
        case 4: return "Am486(R) or Am5x86";
        case 5:
          switch (modell) {
            case 0: case 1: case 2: case 3: return "AMD-K5 (Model " + ganzzahltext(modell) + ")";
            case 6: return "AMD-K6(R)";
            case 7: return "AMD-K6";
            case 8: return "AMD-K6(R) -2";
            case 9: return "AMD-K6(R) -3";
            default: return "Unknown AMD Model";
          }
        default: return "Unknown AMD Chip";
      }
    case 4: return "Crusoe";  // Transmeta
    default: return {};
  }
}

// In place of CPUID: the kernel's description of its first processor. The
// vendor text, family, model, stepping and feature flags are the CPUID values
// the kernel read; "model name" is the brand string; "cache size" stands for
// the second-level cache; "cpu MHz" for the measured clock.
bool prozessorauscpuinfo(const std::string& text, tprozessor& p) {
  p = tprozessor{};
  bool erster = false;
  std::string_view rest(text);
  std::string mhztext;
  while (!rest.empty()) {
    size_t ende = rest.find('\n');
    std::string_view zeile = rest.substr(0, ende);
    rest = ende == std::string_view::npos ? std::string_view{} : rest.substr(ende + 1);
    // A blank line ends the first processor's entry.
    if (getrimmt(zeile).empty()) {
      if (erster) break;
      continue;
    }
    size_t dp = zeile.find(':');
    if (dp == std::string_view::npos) continue;
    std::string_view schluessel = getrimmt(zeile.substr(0, dp));
    std::string_view wert = getrimmt(zeile.substr(dp + 1));
    erster = true;
    if (schluessel == "processor") {
      p.gelesen = true;
    } else if (schluessel == "vendor_id") {
      static constexpr std::pair<std::string_view, const char*> hersteller[] = {
          {"GenuineIntel", "Intel"}, {"CyrixInstead", "Cyrix"}, {"AuthenticAMD", "AMD"}, {"GenuineTMx86", "Transmeta"}};
      for (int32_t i = 0; i < 4; ++i)
        if (wert == hersteller[i].first) {
          p.herstellernr = i + 1;
          p.hersteller = hersteller[i].second;
        }
    } else if (schluessel == "cpu family") {
      ganzzahlvon(wert, p.familie);
    } else if (schluessel == "model") {
      ganzzahlvon(wert, p.modell);
    } else if (schluessel == "stepping") {
      ganzzahlvon(wert, p.stepping);
    } else if (schluessel == "model name") {
      p.name = std::string(wert);
    } else if (schluessel == "cache size") {
      ganzzahlvon(wert, p.l2cache);
    } else if (schluessel == "cpu MHz") {
      mhztext = std::string(wert);
    } else if (schluessel == "flags") {
      std::string_view f = wert;
      while (!f.empty()) {
        size_t b = f.find_first_of(" \t");
        std::string_view wort = f.substr(0, b);
        for (const auto& [n, bit] : merkmalbits)
          if (wort == n) p.merkmale |= uint32_t(1) << bit;
        f = b == std::string_view::npos ? std::string_view{} : getrimmt(f.substr(b));
      }
    }
  }
  if (!p.gelesen) {
    p = tprozessor{};
    return false;
  }
  p.mmx = (p.merkmale >> 23) & 1;
  if (p.name.empty()) p.name = prozessornamenstabelle(p.herstellernr, p.familie, p.modell, p.markenindex, p.l2cache);
  double mhz = 0.0;
  auto [e, ec] = std::from_chars(mhztext.data(), mhztext.data() + mhztext.size(), mhz);
  (void)e;
  if (ec == std::errc()) {
    ttakt t = taktnormalisieren(mhz);
    p.rohmhz = t.roh;
    p.mhz = t.normal;
  }
  return true;
}

bool prozessorinfo(tprozessor& p) {
  std::string text;
  if (!dateitext("/proc/cpuinfo", text)) {
    p = tprozessor{};
    return false;
  }
  return prozessorauscpuinfo(text, p);
}

// In place of the NetBIOS name: the host name.
std::string computername() { return plat::computerName(); }

// In place of a 32-bit program under 64-bit Windows: a 32-bit build on a
// 64-bit kernel. A native build is never "WOW64".
bool istwow64() {
  if constexpr (sizeof(void*) >= 8) {
    return false;
  } else {
    std::string arch;
    return dateitext("/proc/sys/kernel/arch", arch) && arch.find("64") != std::string::npos;
  }
}

bool laufzeitausuptime(const std::string& text, long double& sekunden) {
  std::string_view s = getrimmt(text);
  double v = 0.0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  (void)p;
  if (ec != std::errc() || !std::isfinite(v) || v < 0.0) return false;
  sekunden = v;
  return true;
}

// Which fact of this system stands in for each Windows fact of the box:
// version -> distribution name and kernel release; start of Windows -> the
// kernel's boot time; the Windows and system folders -> the platform's stand-in
// folders; the rest are the same facts.
tsystemfakten systemfaktenlesen() {
  tsystemfakten f;
  windowsversion(f.version);
  f.wow64 = istwow64();
  prozessorinfo(f.cpu);
  systemsprachname(f.sprache);

  std::string uptime;
  long double laufzeit = 0.0L;
  if (dateitext("/proc/uptime", uptime) && laufzeitausuptime(uptime, laufzeit)) {
    std::time_t start = std::time(nullptr) - static_cast<std::time_t>(std::llround(laufzeit));
    std::tm t{};
    if (localtime_r(&start, &t)) {
      f.gestartetbekannt = true;
      f.gestartet = {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
    }
  }

  f.rechnername = computername();
  holewindowsordner(f.ordner_windows);
  holesystemordner(f.ordner_system);
  holetempordner(f.ordner_temp);
  holeaktuellenordner(f.ordner_start);
  holeprogrammordner(f.ordner_programm);
  f.breite = plat::screenWidth();
  f.hoehe = plat::screenHeight();
  f.nutzbreite = bildschirmbreite;
  f.nutzhoehe = bildschirmhoehe;
  uint32_t einheiten = plat::dialogBaseUnits();
  f.basisx = plat::loword(einheiten);
  f.basisy = plat::hiword(einheiten);
  return f;
}
