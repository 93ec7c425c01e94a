#pragma once
// Versions of the editor's drawing files: the magic of a header line as
// 10, 20, 30, 40, 45 (version 4.5) or 50 (current); 0 for none.
#include <cstdint>
#include <string>

int32_t mcdversion(const std::string& kopfzeile);
