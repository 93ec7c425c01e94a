#include "util/uebersetzer.h"

ttranslate* myuebersetzer = nullptr;

ttranslate::ttranslate(const std::string&) {}

std::string ttranslate::uebersetzedialog(const std::string& text) const { return text; }
std::string ttranslate::uebersetzedialogteile(const std::string& text) const { return text; }
std::string ttranslate::uebersetzegraphik(const std::string& text) const { return text; }

std::string uebersetzedialog(const std::string& text) {
  return myuebersetzer ? myuebersetzer->uebersetzedialog(text) : text;
}
std::string uebersetzedialogteile(const std::string& text) {
  return myuebersetzer ? myuebersetzer->uebersetzedialogteile(text) : text;
}
std::string uebersetzegraphik(const std::string& text) {
  return myuebersetzer ? myuebersetzer->uebersetzegraphik(text) : text;
}
