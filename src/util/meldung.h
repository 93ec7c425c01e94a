#pragma once
// The four message boxes of the utility layer (and the confirmation with
// cancel). final: show the text as it stands; otherwise translate it first.
#include <string>

bool fehlermeldung(const std::string& text, bool final);
bool warnmeldung(const std::string& text, bool final, bool okabbruch);
bool hinweismeldung(const std::string& text, bool final);
bool bestaetigung(const std::string& text, bool final);
bool bestaetigungabbruch(const std::string& text, bool final);
