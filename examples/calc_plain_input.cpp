// Where calc is built without libedit (a cross build without the target's libedit): a terminal is
// read as any other input, with a prompt but no line editing or history.

#include "calc_input.hpp"

namespace calc {

std::unique_ptr<LineSource> line_editor(int) { return nullptr; }

}  // namespace calc
