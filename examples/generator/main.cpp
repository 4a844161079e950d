// Writes the project files of the example projects through the file codecs:
//   vorna_example_generator EXAMPLES_FOLDER
// raft/RAFT.*        a 12 m x 8 m raft, 0.6 m thick, eight columns, conventional method
// slab_floor/FLOOR.* a 6 m x 4 m floor slab on supported edges under a uniform load
// layered_raft/LAYERED.* the raft on two borings of three layers, layered soil model
#include <cstdio>
#include <exception>

#include "examples/generator/example_projects.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vorna_example_generator EXAMPLES_FOLDER\n");
        return 2;
    }
    try {
        examples::writeAll(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorna_example_generator: %s\n", e.what());
        return 1;
    }
    return 0;
}
