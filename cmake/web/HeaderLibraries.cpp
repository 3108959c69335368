// The implementations of the single-header libraries the engine uses. The
// desktop build links the system's compiled copies of them; the browser build
// has none to link, so it compiles them here, once. tinygltf brings stb_image
// and stb_image_write with its own implementation.
#define TINYGLTF_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#include <tiny_gltf.h>
