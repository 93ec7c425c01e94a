#pragma once
// Metafile contexts: everything drawn on one is recorded as an Enhanced
// Metafile (the .emf files other programs import) and drawn into an image at
// the same time, so the picture can also be handed out as SVG and PNG.
#include <string>

#include "platform/dc.h"

namespace plat {

// A recording context of width x height pixels; the picture's frame assumes
// 96 pixels per inch. The description is stored in the file's header. With
// emfOnly nothing but the metafile is made: no image is drawn alongside,
// and the picture's SVG and PNG stay empty (what a file needs).
Hdc createMetafileDC(int width, int height, const std::string& description = "", bool emfOnly = false);

struct MetafilePicture {
  std::string emf;  // the bytes of an .emf file
  std::string svg;
  std::string png;
};

// Ends the recording and deletes the context. The picture's size on paper
// is frameWidth x frameHeight in 0.01 mm (0: the pixels at 96 per inch), in
// the EMF's frame and the PNG's resolution alike. A
// context that does not record is left alone and gives an empty picture.
MetafilePicture closeMetafileDC(Hdc dc, int frameWidth = 0, int frameHeight = 0);

// Reads an .emf file with an EMF reader: its picture as SVG and its size in
// pixels. False when the file cannot be read or holds no picture.
bool readMetafileFile(const std::string& path, std::string& svg, int& width, int& height);
// Draws an SVG picture into the rectangle of a context.
bool drawSvg(Hdc dc, const std::string& svg, const Rect& r);

}  // namespace plat
