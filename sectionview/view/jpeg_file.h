// JPEG files of captured frames, through libjpeg: baseline, the given quality, the encoder's
// defaults otherwise. Written through a temporary file and renamed, so a failure leaves an
// existing file as it was.
#pragma once

#include "outside/qvgeom/qvsystem.h"

#include <stdexcept>
#include <string>

class JpegError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws JpegError (encoder) or platform::FileError (the file).
void WriteJpegFile(const QV_Bitmap& bitmap, const std::string& path, int quality = 90);
std::string EncodeJpeg(const QV_Bitmap& bitmap, int quality = 90);
