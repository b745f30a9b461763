#pragma once
// The OpenGL ES 3.0 entry points the renderer uses; the same header serves the desktop
// (Mesa's GLES) and the web build (WebGL2 through Emscripten). Only calls that WebGL2 also
// has belong in the renderer: no buffer mapping, no polygon modes, no client arrays.
#include <GLES3/gl3.h>  // Required for: every gl* call and GL_* constant
