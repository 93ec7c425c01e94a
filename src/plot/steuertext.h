#pragma once
// Texts with control codes at the kernel's current point: "\h" superscript,
// "\t" subscript, "\e" back to normal, "\1".."\9" font slot; any other
// backslash is an ordinary character. The routines ending in "roh" write
// the text as it stands; the others translate it as a graphics text first
// unless their roh argument is set. Alignment uses the width of the text with
// its codes removed.
#include <array>
#include <cstdint>
#include <string>

#include "plot/kern.h"

void steuertextschreiben(const std::string& text, bool roh);
void steuertextroh(const std::string& text);
void steuertextzentriert(const std::string& text, bool roh);
void steuertextzentriertroh(const std::string& text);
void steuertextrechts(const std::string& text, bool roh);
void steuertextrechtsroh(const std::string& text);
// The same on a white filled box.
void steuertextweiss(const std::string& text, bool roh);
void steuertextweissroh(const std::string& text);
void steuertextweisszentriert(const std::string& text, bool roh);
void steuertextweisszentriertroh(const std::string& text);
void steuertextweissrechts(const std::string& text, bool roh);
void steuertextweissrechtsroh(const std::string& text);

// The line feeds (linefd) from one row of texts to the next in the current
// font, at least mindestens: with a Windows font enough that a row's
// descenders and subscripts keep clear of the next row's tallest letters.
double zeilenschritt(double mindestens);
// The current character height in world units of the y axis.
double zeichengroessefaktor();
// The box around a text placed at (x, y) with alignment 0 left, 1 centred,
// 2 right, without drawing: the text's start and the four corners (lower left,
// upper left, upper right, lower right in the text's direction).
void textrechteck(double x, double y, const std::string& text, int32_t ausrichtung, KPointD& start,
                  std::array<KPointD, 4>& ecken);
