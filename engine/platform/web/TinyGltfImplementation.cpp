// The desktop links tinygltf from Debian's shared library; the browser build compiles it in
// from the same header (its pictures are decoded by stb, built in beside it).
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
