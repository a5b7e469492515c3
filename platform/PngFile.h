#pragma once

// PNG files of pictures written by the program: lossless, written for speed rather than for the
// smallest file, since a picture is written once and most of it is one background colour.

#include <QByteArray>
#include <QImage>

// The image as the bytes of a PNG file that decodes to exactly its pixels, with its resolution;
// empty when it cannot be encoded (a null image, or too little memory).
QByteArray EncodePng(const QImage& image);
