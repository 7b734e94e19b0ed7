// summ, difference, multiply and divide on CPython's vectorcall protocol (METH_FASTCALL): the
// arguments arrive as an array, and two ints or floats go to the library and back without
// pybind11's dispatch, which costs several times the arithmetic. Any other call (a keyword, a
// record, a str, anything refused) goes on to the pybind11 function, which is the rules'.

#include <Python.h>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

#include "casters.hpp"
#include "docs.hpp"
#include "long_running.hpp"
#include "module_parts.hpp"

namespace math_lib_python {

namespace {

using math_lib::Value;
using Result = std::optional<Value>;

// Per thread, the heap blocks of the last two large operands, which the next large ones are read
// into: a call on ints of a million bits then allocates and frees only its result's limbs, where
// it would otherwise free its operands' too, and the allocator would give the top of the heap back
// to the system and fault it in again on the next call. Each block holds at most a whole of
// math_lib::max_whole_bits (512 KiB): at most 1 MiB a thread, freed when the thread ends.
thread_local math_lib::Whole operand_blocks[2];

// Ints of more digits than this go through a block of operand_blocks; smaller ones take less to
// allocate than reaching the thread's blocks.
constexpr Py_ssize_t block_digits = 64;

// Whether src is an int of more than block_digits digits, which goes through the thread's blocks.
bool large_int(PyObject* src) noexcept {
    if (!PyLong_CheckExact(src)) return false;
    const Py_ssize_t size = Py_SIZE(src);
    return size > block_digits || size < -block_digits;
}

// An exact int or float as a value: false for anything else, which the pybind11 function takes.
bool load_plain(PyObject* src, Value& out) {
    if (PyLong_CheckExact(src)) {
        out = whole_from_int(src);
        return true;
    }
    if (PyFloat_CheckExact(src)) {
        out = PyFloat_AS_DOUBLE(src);
        return true;
    }
    return false;
}

// An operand of a call: an exact int or a float as a value, a large int read into a block of
// operand_blocks, which goes back to the thread when the call ends (whatever way it ends).
class Operand {
public:
    Operand() noexcept = default;
    Operand(const Operand&) = delete;
    Operand& operator=(const Operand&) = delete;
    ~Operand() {
        if (block_ != nullptr) [[unlikely]]
            give_back();
    }
    // False for anything but an exact int or float, which the pybind11 function takes. `i` names
    // the operand's block; only a large int reaches it.
    bool load(PyObject* src, int i) {
        if (!large_int(src)) return load_plain(src, value_);
        load_into_block(src, i);
        return true;
    }
    [[nodiscard]] const Value& value() const noexcept { return value_; }
    // The large int read into its block, which a sum may take in place; null for any other value.
    [[nodiscard]] math_lib::Whole* in_block() noexcept {
        return block_ != nullptr ? std::get_if<math_lib::Whole>(&value_) : nullptr;
    }

private:
    // Out of line: the calls on small values, most of them, carry none of it.
    [[gnu::noinline]] void load_into_block(PyObject* src, int i) {
        block_ = &operand_blocks[i];
        value_ = std::move(*block_);
        assign_int(src, *std::get_if<math_lib::Whole>(&value_));
    }
    [[gnu::noinline]] void give_back() noexcept {
        if (auto* w = std::get_if<math_lib::Whole>(&value_)) *block_ = std::move(*w);
    }

    math_lib::Whole* block_ = nullptr;
    Value value_;
};

PyObject* python_of(const Result& r) {
    if (!r) Py_RETURN_NONE;
    if (const auto* d = std::get_if<double>(&*r)) return PyFloat_FromDouble(*d);
    if (const auto* w = std::get_if<math_lib::Whole>(&*r))
        if (const std::optional<std::int64_t> small = w->to_int64()) return PyLong_FromLongLong(*small);
    return to_python(*r).release().ptr();
}

// The operation of two wholes on the first one in place, where there is one: what op gives two
// wholes, with no new block for the result.
using InPlace = bool (math_lib::Whole::*)(const math_lib::Whole&) noexcept;

template <Result (*op)(const Value&, const Value&), InPlace in_place>
struct FastBinary {
    static inline PyObject* rules = nullptr;  // the pybind11 function, which the module keeps

    // A call with a large int: its operands read into the thread's blocks. Null for operands the
    // pybind11 function takes. Out of line, so that calls on small values carry none of it.
    [[gnu::noinline]] static PyObject* on_blocks(PyObject* const* args) {
        Operand a;
        Operand b;
        if (!a.load(args[0], 0) || !b.load(args[1], 1)) return nullptr;
        const Value& x = a.value();
        const Value& y = b.value();
        const bool long_running = is_long(x) || is_long(y);
        if (in_place != nullptr) {
            // Two large ints, the result in the first one's block: the call then allocates only
            // the int it returns, as Python's own operator does.
            math_lib::Whole* w = a.in_block();
            const auto* v = std::get_if<math_lib::Whole>(&y);
            if (w != nullptr && v != nullptr) {
                if (!run(long_running, [&] { return (w->*in_place)(*v); })) Py_RETURN_NONE;
                return int_from_whole(*w).release().ptr();
            }
        }
        return python_of(run(long_running, [&] { return op(x, y); }));
    }

    static PyObject* call(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) noexcept {
        if (nargs == 2 && kwnames == nullptr) {
            try {
                if (large_int(args[0]) || large_int(args[1])) [[unlikely]] {
                    if (PyObject* r = on_blocks(args)) return r;
                } else {
                    Value a;
                    Value b;
                    if (load_plain(args[0], a) && load_plain(args[1], b)) {
                        const bool long_running = is_long(a) || is_long(b);
                        return python_of(run(long_running, [&] { return op(a, b); }));
                    }
                }
            } catch (const pybind11::error_already_set&) {
                // An int beyond the bound: the pybind11 function raises what it raises.
                PyErr_Clear();
            } catch (const std::overflow_error&) {
            } catch (const std::exception& e) {
                PyErr_SetString(PyExc_RuntimeError, e.what());
                return nullptr;
            }
        }
        return PyObject_Vectorcall(rules, args, static_cast<std::size_t>(nargs), kwnames);
    }
};

template <Result (*op)(const Value&, const Value&), InPlace in_place = nullptr>
void add_fast(pybind11::module_& m, const char* name, const char* doc) {
    using Fast = FastBinary<op, in_place>;
    // The signature for inspect and help(), then the manual.
    static const std::string text = std::string(name) + "(val1, val2)\n--\n\n" + doc;
    static PyMethodDef method = {name,
                                 reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&Fast::call)),
                                 METH_FASTCALL | METH_KEYWORDS, text.c_str()};
    pybind11::object rules = m.attr(name);
    Fast::rules = rules.release().ptr();  // for as long as the interpreter runs
    PyObject* function = PyCFunction_NewEx(&method, m.ptr(), pybind11::str("math_lib").ptr());
    if (function == nullptr) throw pybind11::error_already_set();
    m.attr(name) = pybind11::reinterpret_steal<pybind11::object>(function);
}

}  // namespace

void add_fast_calls(pybind11::module_& m) {
    add_fast<math_lib::summ, &math_lib::Whole::add>(m, "summ", docs::summ);
    add_fast<math_lib::difference, &math_lib::Whole::subtract>(m, "difference", docs::difference);
    add_fast<math_lib::multiply>(m, "multiply", docs::multiply);
    add_fast<math_lib::divide>(m, "divide", docs::divide);
}

}  // namespace math_lib_python
