// The Ogg Vorbis decoder from Debian's stb headers, compiled in (the desktop links Debian's libstb).
#pragma clang diagnostic ignored "-Weverything"
#include <stb_vorbis.h>
