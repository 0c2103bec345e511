// What calc5-script does in each system's own way: its standard streams and the fonts of
// the offscreen platform.
#pragma once

#include <cstdio>

namespace calc5 {

// getc without the stream's lock: one thread reads the script.
inline int ReadByteUnlocked(std::FILE* stream) {
#ifdef _WIN32
  return _getc_nolock(stream);
#else
  return getc_unlocked(stream);
#endif
}

// The script and the transcript are bytes: no line-end translation in either direction (a
// carriage return stays part of its line, the transcript has line feeds only), and no byte
// ends the input early. Does nothing where the streams are bytes already.
void UseBinaryStandardStreams();

// Qt's offscreen platform reads its fonts from one directory, which on Linux fontconfig
// provides; on Windows it is the system's font folder unless QT_QPA_FONTDIR names another.
void UseSystemFontsOffscreen();

}  // namespace calc5
