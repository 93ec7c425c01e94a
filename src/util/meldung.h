#pragma once
// The four message boxes of the utility layer (and the confirmation with
// cancel). final: show the text as it stands; otherwise translate it first.
#include <cstdint>
#include <string>

bool fehlermeldung(const std::string& text, bool final);
bool warnmeldung(const std::string& text, bool final, bool okabbruch);
bool hinweismeldung(const std::string& text, bool final);
bool bestaetigung(const std::string& text, bool final);
bool bestaetigungabbruch(const std::string& text, bool final);

// The dialog builder's message box: texts and buttons each ended by "|";
// returns the number (1..3) of the button pressed. flags bit 0: texts are
// final. dialogmeldungton beeps first. Both go through the message sink.
int32_t dialogmeldung(const std::string& caption, const std::string& text, const std::string& buttons, int32_t n,
                      int32_t flags);
int32_t dialogmeldungton(const std::string& caption, const std::string& text, const std::string& buttons, int32_t n,
                         int32_t flags);
