#pragma once
// The record structure of Windows metafiles, checked before a file reaches
// the C libraries that draw them: those trust sizes, counts, offsets and
// indices in the file and read past their buffers when these are damaged.
#include <string>
#include <string_view>

namespace plat {

// An Enhanced Metafile whose records all lie within the file, each at least
// as long as its type needs, with counts, offsets and object indices within
// their record and tables, ending in an end-of-file record. Gives the file
// cut after that record, its header's byte and record counts set to what
// was walked and its texts of glyph indices made comments (the reader's
// glyph lookup is not safe in this process); empty when damaged, with the
// reason in why.
std::string checkedEmf(std::string_view file, std::string* why = nullptr);

// The same for a Windows Metafile (with or without the placeable header):
// the file as it may be handed on, or empty when damaged.
std::string checkedWmf(std::string_view file, std::string* why = nullptr);

}  // namespace plat
