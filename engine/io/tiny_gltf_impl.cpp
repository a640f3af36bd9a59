// The glTF library's code, built once with our options (the shared library Debian ships was
// built with others, and the two do not agree on the layout of its classes).
#include <fstream>  // the library's writer needs it even without file access of its own
#define TINYGLTF_IMPLEMENTATION
#include "engine/io/tiny_gltf_config.hpp"
