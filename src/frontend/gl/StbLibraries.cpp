// The one place the single-file stb libraries (Debian's libstb-dev) are compiled: font
// rasterising, rectangle packing for the atlas, PNG writing for screenshots.
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>  // Required for: stbi_write_png
#include <stb_rect_pack.h>    // Required for: stbrp_* (before stb_truetype, which can use it)
#include <stb_truetype.h>     // Required for: stbtt_* glyph metrics and distance fields
