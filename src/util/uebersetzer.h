#pragma once
// The translation object. Until the translation files are read every text
// passes through unchanged.
#include <string>

class ttranslate {
 public:
  explicit ttranslate(const std::string& programmname);
  virtual ~ttranslate() = default;
  // Dialog, menu and message texts; exact match.
  std::string uebersetzedialog(const std::string& text) const;
  // Dialog texts with replacement of German sub-texts of at least 5 characters.
  std::string uebersetzedialogteile(const std::string& text) const;
  // Texts drawn on the sheet.
  std::string uebersetzegraphik(const std::string& text) const;
};

extern ttranslate* myuebersetzer;

// The lookups through myuebersetzer; the text itself while it does not exist.
std::string uebersetzedialog(const std::string& text);
std::string uebersetzedialogteile(const std::string& text);
std::string uebersetzegraphik(const std::string& text);
