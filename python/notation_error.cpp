#include "notation_error.hpp"

#include <algorithm>
#include <cstring>

#include <pybind11/eval.h>

#include "casters.hpp"
#include "docs.hpp"
#include "module_parts.hpp"

namespace math_lib_python {

namespace {

// Made once, when the module is imported; the module keeps it alive.
PyObject* notation_error_type = nullptr;

// In Python, so that it pickles and copies as exceptions do: its args are (message, offset), the
// offset 0 when none is given, and str() is the message.
constexpr const char* definition = R"(
class NotationError(ValueError):
    def __init__(self, message, offset=0):
        super().__init__(message, offset)
        self.offset = offset

    def __str__(self):
        return str(self.args[0])
)";

}  // namespace

void add_notation_error(py::module_& m) {
    py::dict scope;
    scope["__builtins__"] = py::module_::import("builtins");
    scope["__name__"] = "math_lib";
    py::exec(definition, scope);
    py::object type = scope["NotationError"];
    type.attr("__doc__") = docs::notation_error;
    m.attr("NotationError") = type;
    notation_error_type = type.ptr();
}

void raise_notation_error(const math_lib::notation_error& e, std::string_view text) {
    const py::str message = py::reinterpret_steal<py::str>(
        PyUnicode_DecodeUTF8(e.what(), static_cast<Py_ssize_t>(std::strlen(e.what())), "replace"));
    const std::size_t offset = characters_in(text, std::min(e.offset(), text.size()));
    const py::object error = py::handle(notation_error_type)(message, offset);
    PyErr_SetObject(notation_error_type, error.ptr());
    throw py::error_already_set();
}

}  // namespace math_lib_python
