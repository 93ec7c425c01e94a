#pragma once
// The clipboard: plain text, the program's private formats (each under a
// MIME type of its own) and pictures, set together as one clipboard content;
// windows registered as viewers get WM_DRAWCLIPBOARD when the content changes.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace plat {

enum : uint32_t { CF_TEXT = 1, CF_METAFILEPICT = 3, CF_ENHMETAFILE = 14, CF_PRIVATEFIRST = 0x80 };

// The MIME type a format travels under.
std::string clipboardMimeType(uint32_t format);

// Replaces the clipboard's content by these formats (text as UTF-8 for CF_TEXT,
// raw bytes otherwise). False when the clipboard cannot be written.
bool clipboardSet(const std::vector<std::pair<uint32_t, std::string>>& formats);
bool clipboardSetText(const std::string& text);
std::optional<std::string> clipboardGet(uint32_t format);
bool clipboardHas(uint32_t format);
// The MIME types the clipboard's content offers to other programs.
std::vector<std::string> clipboardMimeTypes();
// A picture: an EMF file's bytes, with SVG and PNG renderings for other programs.
bool clipboardSetPicture(const std::string& emf, const std::string& svg, const std::string& png);
// The PNG and SVG renderings of the picture on the clipboard, as other
// programs paste them.
std::optional<std::string> clipboardGetPng();
std::optional<std::string> clipboardGetSvg();

// Viewer chain: the window gets WM_DRAWCLIPBOARD on every change. Returns the
// next viewer (always nullptr: every viewer is told directly).
Hwnd setClipboardViewer(Hwnd w);
bool changeClipboardChain(Hwnd remove, Hwnd next);

}  // namespace plat
