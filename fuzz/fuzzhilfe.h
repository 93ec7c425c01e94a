#pragma once
// Shared set-up of the fuzz harnesses: an offscreen application with private
// runtime and configuration folders, a responder that answers every box and
// dialog, and scratch files for the readers, which all take file names.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class tmincad;

namespace fuzzhilfe {

// Once per process: the application, the folders, the responder and the
// program folder (the shipped resources).
void starten();

// With it set, every modal dialog is confirmed with Enter (its defaults), as
// a user accepting it would; otherwise the platform ends it with Escape.
void dialogebestaetigen(bool an);

// A file of the scratch folder holding these bytes; the same name for the same
// stem, overwritten on every call.
std::string datei(const std::string& stamm, std::string_view inhalt);
std::string datei(const std::string& stamm, const uint8_t* daten, size_t groesse);
// The scratch folder (with final "/").
const std::string& ordner();
// The bytes of a file (empty when missing).
std::string lesen(const std::string& name);

// A 300 x 300 screen picture (an image) showing world 0..100 in both
// directions, with the stroke fonts in their slots; made once, the kernel's
// picture set up again on every call.
void bildbeginnen();

// Seeds: when the environment names a folder in TVK_FUZZ_SAATEN, the
// harness's LLVMFuzzerInitialize writes its seeds there (files the program
// writes, texts of the tests) through saat and the process ends with
// saatenfertig. saatenerbeten is true in that run.
bool saatenerbeten();
void saat(const std::string& name, std::string_view inhalt);
void saat(const std::string& name, uint8_t vorsatz, std::string_view inhalt);
[[noreturn]] void saatenfertig();
// Texts as seeds named stamm1, stamm2, ..., then saatenfertig.
void textsaaten(const std::string& stamm, std::initializer_list<std::string_view> texte);

// The editors' drawing harnesses (the page editor derives from the editor):
// the drawing as text (undo steps, saved state, every object's record); the
// starting drawing of a line and a text, the text on layer 3 where layers
// exist, one undo step, not saved; the bytes the editor saves to the scratch
// file named stamm.
std::string zeichnungszustand(tmincad& m);
void grundzeichnung(tmincad& m);
std::string gespeichert(tmincad& m, const std::string& stamm);

// The first line where two texts differ, with its number, both ways round.
std::string unterschied(const std::string& a, const std::string& b);

// A broken property: prints what and where, then aborts so that libFuzzer
// keeps the input.
[[noreturn]] void verletzt(const char* was, const std::string& einzelheiten = {});

}  // namespace fuzzhilfe

#define FUZZ_PRUEFE(bedingung, einzelheiten) \
  do {                                       \
    if (!(bedingung)) ::fuzzhilfe::verletzt(#bedingung, (einzelheiten)); \
  } while (0)
