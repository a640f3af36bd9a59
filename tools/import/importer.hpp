// `fabrica import DIR --out OUT`: an anatomy data set (one mesh file per part, named by its
// identifier, and a name list) made into a scene of the atlas.
//
// OUT receives meshes/<id>.glb, parts.json (the layout of content/parts), ui/ and scene.json,
// which opens with the body scene's behaviour (selection, glides, layers, X-ray). Everything is
// written into a sibling folder first and moved into place at the end, so a failed import
// leaves OUT as it was.
#pragma once

#include <ostream>
#include <string>

namespace import {

struct ImportOptions {
    std::string input_dir;
    std::string out_dir;
    std::string names;  // the name list; empty: the .txt or .tsv file in input_dir with an "id" header
    std::string system_map = FABRICA_SOURCE_DIR "/content/import/systems.json";
    std::string scene_generator = FABRICA_SOURCE_DIR "/tools/scene_gen/make_body_scene.py";
    float metres_per_unit = 0.001f;  // the data sets are in millimetres
    char up = 'z';                   // 'z': x to the body's left, y to its back, z up; 'y': x left, y up, z front
    float detail = 0.5f;             // share of each mesh's triangles kept
    std::string model_name = "Imported body";
};

// Writes OUT; prints a line per part (and per skipped file) to `progress`. False with one
// message when nothing could be imported or a step failed.
bool run_import(const ImportOptions& options, std::ostream& progress, std::string* error);

// The command line after "import"; returns the exit status.
int import_main(int argc, char** argv);

}  // namespace import
