// Texts the files cannot hold: every way a text comes in (typed into the data
// set's title, pasted there, typed as a mini-CAD text and into a table cell,
// imported from DXF in UTF-8 and with \U+ escapes) takes it as the
// Windows-1252 data file will hold it, and says which characters it replaced.
// After a save and a reopen the program holds the same text as after the entry.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/datendatei.h"
#include "app/shellglobale.h"
#include "cadmodel/nutzlast.h"
#include "calc/datensatz.h"
#include "cadmodel/objekt.h"
#include "cadmodel/objektliste.h"
#include "cadmodel/tabellenwerte.h"
#include "meldeprotokoll.h"
#include "minicad/kopcad.h"
#include "output/minicaddxf.h"
#include "platform/clipboard.h"
#include "platform/codec.h"
#include "platform/dialog.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "programm.h"
#include "util/globale.h"

namespace {

using namespace plat;
using shelltest::Bedienung;

// The user at the keyboard, who also picks the DXF file.
using Nutzer = shelltest::Dateibedienung;

class Dateitext : public shelltest::Programm {
 protected:
  void SetUp() override {
    Programm::SetUp();
    anfang.reset();  // the user of the start gives way to this test's
    sendMessage(hauptfenster, WM_COMMAND, 505, 0);  // the page editor, whose drawing the data file keeps
    ASSERT_TRUE(mykopcad && mykopcad->aktiv());
  }
  TObjektliste& liste() { return *mykopcad->CObjektliste; }
  std::string text(int32_t i) {
    const tobjekt_mincad* o = liste().get(i);
    return o && o->texte ? o->texte->s_s_t : "<kein Text>";
  }

  // Every box of the engine's sink, as the user would read it.
  std::vector<std::string> boxen() const {
    std::vector<std::string> t;
    for (const auto& m : protokoll->meldungen) t.push_back(m.text);
    return t;
  }

  // A DXF file with the one text; escapes: every character beyond ASCII as
  // \U+XXXX, else the text in UTF-8 in a file of AutoCAD 2007.
  std::string dxfdatei(const std::string& t, bool escapes) {
    std::string wert;
    for (size_t i = 0; i < t.size();) {
      const auto b = static_cast<unsigned char>(t[i]);
      const size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      if (!escapes || n == 1) {
        wert += t.substr(i, n);
      } else {
        uint32_t cp = b & (0xFF >> (n + 1));
        for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(t[i + k]) & 0x3F);
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", cp);
        wert += std::string("\\U+") + hex;
      }
      i += n;
    }
    const std::string kopf = escapes ? "" : "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1021\n0\nENDSEC\n";
    const std::string datei = tmp.file(escapes ? "escapes.dxf" : "utf8.dxf");
    writeFileBytes(datei, kopf + "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n100\n20\n100\n40\n10\n1\n" + wert +
                              "\n0\nENDSEC\n0\nEOF\n");
    return datei;
  }

  // One way a text comes in: eingeben takes it in as the user or the import
  // does and returns the messages that speak of it; wert is the text as the
  // program holds it, then and after the reopen.
  struct Weg {
    std::string name;
    std::function<std::vector<std::string>(const std::string&)> eingeben;
    std::function<std::string()> wert;
  };

  // Puts t into the edit as typed or as pasted over its text; after OK the
  // field's text goes to gezeigt.
  void feld(Hwnd h, int id, const std::string& t, bool einfuegen) {
    const Hwnd f = getDlgItem(h, id);
    if (einfuegen) {
      user::typeText(f, "");
      clipboardSetText(t);
      user::paste(f);
    } else {
      user::typeText(f, t);
    }
    Bedienung::klicke(h, "OK");
    *gezeigt = getDlgItemText(h, id);
  }

  std::vector<Weg> wege() {
    auto titel = [this](const std::string& t, bool einfuegen) {
      nutzer.schritte.push_back([this, t, einfuegen](Hwnd h) { feld(h, 101, t, einfuegen); });
      datensatzbeschreibung();
      return boxen();
    };
    auto minicadtext = [this](const std::string& t, bool einfuegen) {
      nutzer.schritte.push_back([this, t, einfuegen](Hwnd h) { feld(h, 101, t, einfuegen); });
      bool loeschen = false, abgebrochen = false;
      EXPECT_TRUE(mykopcad->textdialog(true, 0, 50.0, 50.0, loeschen, abgebrochen));
      *objekt = liste().Count() - 1;
      return boxen();
    };
    auto zelle = [this](const std::string& t, bool einfuegen) {
      tucollectabelle neu;
      neu.anzzeilen = 1;
      neu.anzspalten = 2;
      neu.tabzeile[1].tiefe = 1.0;
      *objekt = liste().addtabellemit(neu);
      nutzer.schritte.push_back([this, t, einfuegen](Hwnd form) {
        const Hwnd gitter = getDlgItem(form, TTUCollecabellenwerte::idtabelle);
        if (einfuegen) {
          clipboardSetText(t);
          user::pasteCell(gitter, 2, 2);
        } else {
          user::typeCell(gitter, 2, 2, t);
        }
        user::click(getDlgItem(form, IDOK));
        *gezeigt = gridCell(gitter, 2, 2);
      });
      TUCollecabellenwerte.setzeakttab(&*liste().get(*objekt)->tabelle);
      EXPECT_TRUE(TUCollecabellenwerte.zeigen(blattfenster));
      return boxen();
    };
    auto zellwert = [this] {
      const tobjekt_mincad* o = liste().get(*objekt);
      return o && o->tabelle ? o->tabelle->tabzeile[1].wert[0] : "<keine Tabelle>";
    };
    auto dxf = [this](bool escapes) {
      return [this, escapes](const std::string& t) {
        const int32_t vorher = liste().Count();
        nutzer.datei = dxfdatei(t, escapes);
        if (vorher > 0) protokoll->antworten.push_back(2);  // "Wie laden ?": hinzu
        dxfladen(*mykopcad);
        *objekt = vorher;
        EXPECT_EQ(liste().Count(), vorher + 1);
        std::vector<std::string> zeilen;
        const auto berichte = nutzer.mit("DXF-Import");
        if (berichte.empty()) return std::vector<std::string>{"<kein Bericht>"};
        for (const auto& [id, z] : berichte.back().texte)
          if (z.find("Datei nicht aufnehmen") != std::string::npos) zeilen.push_back(z);
        return zeilen;
      };
    };
    return {
        {"Datensatzbezeichnung getippt", [titel](const std::string& t) { return titel(t, false); },
         [] { return datensatzbezeichnung; }},
        {"Datensatzbezeichnung eingefügt", [titel](const std::string& t) { return titel(t, true); },
         [] { return datensatzbezeichnung; }},
        {"Mini-CAD-Text getippt", [minicadtext](const std::string& t) { return minicadtext(t, false); },
         [this] { return text(*objekt); }},
        {"Mini-CAD-Text eingefügt", [minicadtext](const std::string& t) { return minicadtext(t, true); },
         [this] { return text(*objekt); }},
        {"Tabellenzelle getippt", [zelle](const std::string& t) { return zelle(t, false); }, zellwert},
        {"Tabellenzelle eingefügt", [zelle](const std::string& t) { return zelle(t, true); }, zellwert},
        {"DXF-Text in UTF-8", dxf(false), [this] { return text(*objekt); }},
        {"DXF-Text mit \\U+", dxf(true), [this] { return text(*objekt); }},
    };
  }

  Nutzer nutzer;
  std::unique_ptr<tvktest::Meldeprotokoll> protokoll;
  std::shared_ptr<int32_t> objekt = std::make_shared<int32_t>(-1);
  std::shared_ptr<std::string> gezeigt = std::make_shared<std::string>();  // the field or cell after OK
};

}  // namespace

TEST_F(Dateitext, WasEingegebenIstHaeltDieDatei) {
  struct Fall {
    std::string text, gehalten, zeichen;  // zeichen: those named as replaced; empty: no message
  };
  for (const Fall& f : {Fall{"Ω ≥ č γ", "? ? ? ?", "„Ω ≥ č γ“"}, Fall{"ä ö ü ß € – ² °", "ä ö ü ß € – ² °", ""}}) {
    for (const Weg& w : wege()) {
      SCOPED_TRACE(w.name + ": " + f.text);
      *objekt = -1;
      protokoll = std::make_unique<tvktest::Meldeprotokoll>();
      gezeigt->clear();
      const std::vector<std::string> meldungen = w.eingeben(f.text);
      const std::string eingegeben = w.wert();
      EXPECT_EQ(eingegeben, f.gehalten);
      if (w.name.rfind("DXF", 0) != 0) {
        EXPECT_EQ(*gezeigt, f.gehalten);
      }
      if (f.zeichen.empty()) {
        EXPECT_TRUE(meldungen.empty()) << meldungen.front();
      } else {
        // One message for the text, naming what the file cannot keep.
        EXPECT_EQ(meldungen.size(), 1u);
        for (const std::string& m : meldungen) {
          EXPECT_NE(m.find(f.zeichen), std::string::npos) << m;
          EXPECT_NE(m.find("Datei nicht aufnehmen"), std::string::npos) << m;
          if (w.name.rfind("DXF", 0) == 0) {
            EXPECT_EQ(m.rfind("1 Text geändert", 0), 0u) << m;
          }
        }
      }

      protokoll.reset();
      const std::string datei = tmp.file("text.tvk_lsw");
      datendateischreiben(datei);
      datensatzbezeichnung.clear();
      mykopcad->nullsetzen();
      ASSERT_TRUE(datendateilesen(datei));
      EXPECT_EQ(w.wert(), eingegeben);
    }
  }
}

// A line break pasted or typed into any field comes out as the blank the
// field showed, the same in the field after OK, in the program and after a
// save and a reopen; a tab stays a tab everywhere; no message, as nothing
// the file cannot hold was replaced.
TEST_F(Dateitext, ZeilenumbruchWirdZumLeerzeichen) {
  struct Fall {
    std::string text, gehalten;
  };
  const Fall faelle[] = {{"Tab\nZeile2", "Tab Zeile2"},
                         {"Tab\rZeile2", "Tab Zeile2"},
                         {"Tab\r\nZeile2", "Tab Zeile2"},
                         {"Tab\n\nZeile2", "Tab  Zeile2"},
                         {"Tab\tZeile2", "Tab\tZeile2"}};
  for (const Fall& f : faelle) {
    for (const Weg& w : wege()) {
      if (w.name.rfind("DXF", 0) == 0) continue;  // a DXF value is one line of its file
      SCOPED_TRACE(w.name + ": " + f.text);
      *objekt = -1;
      gezeigt->clear();
      protokoll = std::make_unique<tvktest::Meldeprotokoll>();
      const std::vector<std::string> meldungen = w.eingeben(f.text);
      EXPECT_TRUE(meldungen.empty()) << meldungen.front();
      EXPECT_EQ(w.wert(), f.gehalten);
      EXPECT_EQ(*gezeigt, f.gehalten);

      protokoll.reset();
      const std::string datei = tmp.file("umbruch.tvk_lsw");
      datendateischreiben(datei);
      datensatzbezeichnung.clear();
      mykopcad->nullsetzen();
      ASSERT_TRUE(datendateilesen(datei));
      EXPECT_EQ(w.wert(), f.gehalten);
    }
  }
}
