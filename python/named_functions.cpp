// The module's functions as Python's own builtins are: bound to the module, so that they pickle by
// name (multiprocessing sends math_lib.negate to its workers so), with a signature that inspect
// reads. pybind11 binds each to a capsule of its own instead; each is put behind an entry of
// CPython's vectorcall protocol that passes its arguments on unchanged.

#include <Python.h>

#include <array>
#include <cstddef>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "module_parts.hpp"

namespace math_lib_python {

namespace {

constexpr std::size_t slots = 64;  // more than the module's functions

std::array<PyObject*, slots> targets{};  // the pybind11 functions, which the module keeps alive

template <std::size_t i>
PyObject* forward(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return PyObject_Vectorcall(targets[i], args, static_cast<std::size_t>(nargs), kwnames);
}

// What METH_FASTCALL | METH_KEYWORDS calls.
using Entry = PyObject* (*)(PyObject*, PyObject* const*, Py_ssize_t, PyObject*);

template <std::size_t... i>
constexpr std::array<Entry, slots> make_entries(std::index_sequence<i...>) {
    return {&forward<i>...};
}
constexpr std::array<Entry, slots> entries = make_entries(std::make_index_sequence<slots>{});

// "negate(val)" of pybind11's first line "negate(val: int | float | ...) -> object": the names and
// the defaults, as inspect reads a __text_signature__. The annotations are the stub's.
std::string plain_signature(std::string_view typed) {
    const std::size_t open = typed.find('(');
    const std::size_t close = typed.rfind(") -> ");
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        throw std::logic_error("no signature in a docstring");
    std::string out(typed.substr(0, open + 1));
    std::string_view params = typed.substr(open + 1, close - open - 1);
    bool first = true;
    while (!params.empty()) {
        const std::size_t comma = params.find(", ");
        const std::string_view param = params.substr(0, comma);
        params = comma == std::string_view::npos ? std::string_view() : params.substr(comma + 2);
        const std::size_t colon = param.find(": ");
        const std::size_t equals = param.find(" = ");
        if (!first) out += ", ";
        first = false;
        out += param.substr(0, colon);
        if (equals != std::string_view::npos) {
            out += '=';
            out += param.substr(equals + 3);
        }
    }
    return out + ")";
}

}  // namespace

void name_functions(pybind11::module_& m) {
    // Kept for as long as the interpreter runs, as CPython keeps a PyMethodDef.
    static std::deque<PyMethodDef> methods;
    static std::deque<std::string> texts;
    const pybind11::dict names = m.attr("__dict__");
    std::vector<std::pair<std::string, PyObject*>> functions;
    for (const auto& [key, value] : names) {
        PyObject* f = value.ptr();
        if (PyCFunction_Check(f) && PyCapsule_CheckExact(PyCFunction_GET_SELF(f)))
            functions.emplace_back(pybind11::str(key), f);
    }
    if (functions.size() > slots) throw std::logic_error("more functions than slots");
    for (std::size_t i = 0; i < functions.size(); ++i) {
        const auto& [name, f] = functions[i];
        Py_INCREF(f);
        targets[i] = f;
        const std::string doc = pybind11::str(pybind11::handle(f).attr("__doc__"));
        const std::size_t end_of_signature = doc.find('\n');
        // The signature, the marker that ends it, and the manual after pybind11's own line.
        std::string& text = texts.emplace_back(plain_signature(doc.substr(0, end_of_signature)));
        text += "\n--\n";
        if (end_of_signature != std::string::npos) text.append(doc, end_of_signature);
        const std::string& method_name = texts.emplace_back(name);
        PyMethodDef& method = methods.emplace_back(PyMethodDef{
            method_name.c_str(), reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(entries[i])),
            METH_FASTCALL | METH_KEYWORDS, text.c_str()});
        PyObject* named = PyCFunction_NewEx(&method, m.ptr(), pybind11::str("math_lib").ptr());
        if (named == nullptr) throw pybind11::error_already_set();
        m.attr(name.c_str()) = pybind11::reinterpret_steal<pybind11::object>(named);
    }
}

}  // namespace math_lib_python
