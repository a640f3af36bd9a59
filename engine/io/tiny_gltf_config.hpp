// The glTF library with the options every file of ours includes it with: no picture decoding
// (the scene's materials name their pictures), no file access of its own (the reader gives it
// callbacks that keep to the model's folder), the system's JSON library.
#pragma once

#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>
