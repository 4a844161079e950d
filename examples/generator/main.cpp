// Writes the project files of the example projects through the file codecs:
//   vorna_example_generator EXAMPLES_FOLDER
// raft/RAFT.*        a 12 m x 8 m raft, 0.6 m thick, eight columns, conventional method, designed by EC 2
// slab_floor/FLOOR.* a 6 m x 4 m floor slab on supported edges under a uniform load, designed by EC 2
// layered_raft/LAYERED.* the raft on two borings of three layers, layered soil model
// plane_frame/FRAME.* a fixed-base portal frame; wall_plate/WALL.* a deep wall plate
// iterated_raft/ITERATED.* the layered raft by the contact-pressure iteration (method 6)
// rigid_raft/RIGID.*  the raft as a rigid slab on the half-space (method 19)
// flexible_tank/TANK.* a flexible tank floor on the half-space (method 20)
// nonlinear_raft/NONLINEAR.* the raft on springs with the ultimate bearing capacity (method 3, nonlinear soil)
// piled_raft/PILED.*  the raft on eight piles and the half-space, nonlinear piled raft (method 2)
// sprung_raft/SPRUNG.* a small layered raft on corner springs with an edge settlement and boring zones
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
