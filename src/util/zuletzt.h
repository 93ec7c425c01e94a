#pragma once
// The recent-files list, kept in the settings store under
// "Software\QRV-Software\" + program name.
#include <array>
#include <string>

extern std::array<std::string, 10> zuletztdateien;  // entries 1..9, entry 1 the newest
extern int zuletztanzahl;                           // 4 at start, 9 after zuletztneun

void zuletztneun();
void zuletztlesen(const std::string& name);
void zuletztspeichern(const std::string& name);
void zuletzteintragen(const std::string& datei);
