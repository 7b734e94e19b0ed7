#include "casters.hpp"

#include "numeric_tower.hpp"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace math_lib_python {

namespace {

// Two's complement negation of `size` little-endian bytes, in place: between Python's signed bytes
// and the library's magnitude.
[[maybe_unused]] void negate_bytes(unsigned char* bytes, std::size_t size) noexcept {
    unsigned carry = 1;
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned sum = static_cast<unsigned char>(~bytes[i]) + carry;
        bytes[i] = static_cast<unsigned char>(sum);
        carry = sum >> 8;
    }
}

// The int's bytes, little-endian two's complement, in exactly `size` bytes (enough for its bits and
// a sign bit); and an int from such bytes. Python 3.13 made these public.
[[maybe_unused]] int signed_bytes_of(PyObject* src, unsigned char* out, std::size_t size) {
#if PY_VERSION_HEX >= 0x030D0000
    const Py_ssize_t n =
        PyLong_AsNativeBytes(src, out, static_cast<Py_ssize_t>(size), Py_ASNATIVEBYTES_LITTLE_ENDIAN);
    return n < 0 ? -1 : 0;
#else
    return _PyLong_AsByteArray(reinterpret_cast<PyLongObject*>(src), out, size, 1, 1);
#endif
}
[[maybe_unused]] PyObject* int_of_signed_bytes(const unsigned char* bytes, std::size_t size) {
#if PY_VERSION_HEX >= 0x030D0000
    return PyLong_FromNativeBytes(bytes, size, Py_ASNATIVEBYTES_LITTLE_ENDIAN);
#else
    return _PyLong_FromByteArray(bytes, size, 1, 1);
#endif
}

// Room for the bytes of a whole: on the stack up to a few limbs, so that a whole just beyond 64 bits
// crosses with no allocation of its own.
class [[maybe_unused]] ByteBuffer {
public:
    explicit ByteBuffer(std::size_t size) : data_(size <= sizeof local_ ? local_ : new unsigned char[size]) {}
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;
    ~ByteBuffer() {
        if (data_ != local_) delete[] data_;
    }
    [[nodiscard]] unsigned char* get() noexcept { return data_; }

private:
    unsigned char local_[64];
    unsigned char* data_;
};

// Up to Python 3.11 an int is its digits of PyLong_SHIFT bits, least significant first, and
// Py_SIZE their number with the value's sign: they cross into the Whole's limbs and back
// directly, with no bytes on the way. Later versions hold an int otherwise, and take the bytes.
#if PY_VERSION_HEX < 0x030C0000 && !defined(Py_LIMITED_API)
#define MATH_LIB_PYTHON_DIGITS 1
static_assert(sizeof(digit) == sizeof(std::uint32_t) || PyLong_SHIFT == 15, "digits of 30 bits in 32");

std::optional<math_lib::Whole> whole_of_digits(PyObject* src) {
    const auto* l = reinterpret_cast<const PyLongObject*>(src);
    const Py_ssize_t size = Py_SIZE(l);
    const auto count = static_cast<std::size_t>(size < 0 ? -size : size);
    if constexpr (sizeof(digit) == sizeof(std::uint32_t)) {
        return math_lib::Whole::from_magnitude_digits(
            size < 0, reinterpret_cast<const std::uint32_t*>(l->ob_digit), count, PyLong_SHIFT);
    } else {
        std::vector<std::uint32_t> words(l->ob_digit, l->ob_digit + count);
        return math_lib::Whole::from_magnitude_digits(size < 0, words.data(), count, PyLong_SHIFT);
    }
}

PyObject* int_of_digits(const math_lib::Whole& w) {
    const std::size_t count = w.magnitude_digit_count(PyLong_SHIFT);
    PyLongObject* result = _PyLong_New(static_cast<Py_ssize_t>(count));
    if (result == nullptr) return nullptr;
    std::size_t written = 0;
    if constexpr (sizeof(digit) == sizeof(std::uint32_t)) {
        written = w.magnitude_digits(reinterpret_cast<std::uint32_t*>(result->ob_digit), PyLong_SHIFT);
    } else {
        std::vector<std::uint32_t> words(count);
        written = w.magnitude_digits(words.data(), PyLong_SHIFT);
        std::copy(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(written), result->ob_digit);
    }
    const auto n = static_cast<Py_ssize_t>(written);
    Py_SET_SIZE(result, w.sign() < 0 ? -n : n);
    return reinterpret_cast<PyObject*>(result);
}
#endif

// An integer that is no int but says it is one (numpy.int64, with __index__), as an int.
bool load_index(PyObject* src, math_lib::Whole& out) {
    if (!PyIndex_Check(src)) return false;
    const py::object i = py::reinterpret_steal<py::object>(PyNumber_Index(src));
    if (!i) throw py::error_already_set();
    out = whole_from_int(i.ptr());
    return true;
}

}  // namespace

math_lib::Whole whole_from_int(PyObject* src) {
#ifdef MATH_LIB_PYTHON_DIGITS
    // Most ints are of one digit, or none: read in place.
    const Py_ssize_t digits = Py_SIZE(src);
    const auto* l = reinterpret_cast<const PyLongObject*>(src);
    if (digits == 0) return math_lib::Whole();
    if (digits == 1) return math_lib::Whole(static_cast<std::int64_t>(l->ob_digit[0]));
    if (digits == -1) return math_lib::Whole(-static_cast<std::int64_t>(l->ob_digit[0]));
#endif
    int overflow = 0;
    const long long small = PyLong_AsLongLongAndOverflow(src, &overflow);
    if (overflow == 0) {
        if (small == -1 && PyErr_Occurred()) throw py::error_already_set();
        return math_lib::Whole(small);  // in the Whole itself: no heap, no text
    }
    // Beyond 64 bits: through the bytes, linear in the size.
    const std::size_t bits = _PyLong_NumBits(src);  // of the magnitude
    if (bits == static_cast<std::size_t>(-1)) throw py::error_already_set();
    if (bits > math_lib::max_whole_bits)
        throw std::overflow_error("an int of " + std::to_string(bits) +
                                  " bits is beyond math_lib.max_whole_bits (" +
                                  std::to_string(math_lib::max_whole_bits) + ")");
#ifdef MATH_LIB_PYTHON_DIGITS
    return *whole_of_digits(src);  // within the bound
#else
    const std::size_t size = bits / 8 + 1;
    ByteBuffer bytes(size);
    if (signed_bytes_of(src, bytes.get(), size) != 0) throw py::error_already_set();
    const bool negative = overflow < 0;
    if (negative) negate_bytes(bytes.get(), size);
    return *math_lib::Whole::from_magnitude_bytes(negative, bytes.get(), size);  // within the bound
#endif
}

void assign_int(PyObject* src, math_lib::Whole& out) {
#ifdef MATH_LIB_PYTHON_DIGITS
    const auto* l = reinterpret_cast<const PyLongObject*>(src);
    const Py_ssize_t size = Py_SIZE(l);
    const auto count = static_cast<std::size_t>(size < 0 ? -size : size);
    // Beyond 64 bits, in 32-bit words as the digits are: into the limbs out holds.
    if constexpr (sizeof(digit) == sizeof(std::uint32_t)) {
        if (count * PyLong_SHIFT > 64) {
            if (out.assign_magnitude_digits(size < 0, reinterpret_cast<const std::uint32_t*>(l->ob_digit),
                                            count, PyLong_SHIFT))
                return;
            // Beyond the bound: whole_from_int raises for it.
        }
    }
#endif
    out = whole_from_int(src);
}

py::object int_from_whole(const math_lib::Whole& w) {
    if (const std::optional<std::int64_t> small = w.to_int64())
        return py::reinterpret_steal<py::object>(PyLong_FromLongLong(*small));
#ifdef MATH_LIB_PYTHON_DIGITS
    if (PyObject* result = int_of_digits(w)) return py::reinterpret_steal<py::object>(result);
    throw py::error_already_set();
#else
    const std::size_t size = w.magnitude_size() + 1;  // and a sign bit
    ByteBuffer bytes(size);
    bytes.get()[w.magnitude_bytes(bytes.get())] = 0;
    if (w.sign() < 0) negate_bytes(bytes.get(), size);
    PyObject* result = int_of_signed_bytes(bytes.get(), size);
    if (result == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(result);
#endif
}

std::string text_from_str(PyObject* src) {
    Py_ssize_t size = 0;
    // Valid text reads in place, as Python keeps its UTF-8 form; only text with lone surrogates
    // takes the longer way.
    if (const char* utf8 = PyUnicode_AsUTF8AndSize(src, &size))
        return std::string(utf8, static_cast<std::size_t>(size));
    if (!PyErr_ExceptionMatches(PyExc_UnicodeEncodeError)) throw py::error_already_set();
    PyErr_Clear();
    const Py_ssize_t length = PyUnicode_GET_LENGTH(src);
    const int kind = PyUnicode_KIND(src);
    const void* data = PyUnicode_DATA(src);
    std::string out;
    out.reserve(static_cast<std::size_t>(length) * 2);
    for (Py_ssize_t i = 0; i < length; ++i) {
        const Py_UCS4 c = PyUnicode_READ(kind, data, i);
        if (c >= 0xDC80 && c <= 0xDCFF) {
            out.push_back(static_cast<char>(c - 0xDC00));  // the byte surrogateescape stood for
        } else if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {  // any other surrogate too, as surrogatepass writes it
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

namespace {

// `s`, decoded with surrogateescape, with each run \udced \udca0..\udcbf \udc80..\udcbf that spells
// a surrogate outside DC80..DCFF as surrogatepass writes it turned back into that surrogate.
py::str with_surrogates_passed(const py::str& s) {
    const Py_ssize_t length = PyUnicode_GET_LENGTH(s.ptr());
    const int kind = PyUnicode_KIND(s.ptr());
    const void* data = PyUnicode_DATA(s.ptr());
    const auto at = [&](Py_ssize_t i) { return PyUnicode_READ(kind, data, i); };
    std::vector<Py_UCS4> out;
    out.reserve(static_cast<std::size_t>(length));
    for (Py_ssize_t i = 0; i < length; ++i) {
        if (at(i) == 0xDCED && i + 2 < length && at(i + 1) >= 0xDCA0 && at(i + 1) <= 0xDCBF &&
            at(i + 2) >= 0xDC80 && at(i + 2) <= 0xDCBF) {
            const Py_UCS4 c = 0xD000 | ((at(i + 1) & 0x3F) << 6) | (at(i + 2) & 0x3F);
            if (c < 0xDC80 || c > 0xDCFF) {
                out.push_back(c);
                i += 2;
                continue;
            }
        }
        out.push_back(at(i));
    }
    PyObject* r =
        PyUnicode_FromKindAndData(PyUnicode_4BYTE_KIND, out.data(), static_cast<Py_ssize_t>(out.size()));
    if (r == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(r);
}

}  // namespace

py::str str_from_text(std::string_view text) {
    PyObject* s = PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "surrogateescape");
    if (s == nullptr) throw py::error_already_set();
    py::str str = py::reinterpret_steal<py::str>(s);
    // Only the byte 0xED begins a surrogate's three bytes.
    if (text.find('\xed') == std::string_view::npos) return str;
    return with_surrogates_passed(str);
}

std::size_t characters_in(std::string_view text, std::size_t bytes) {
    return static_cast<std::size_t>(py::len(str_from_text(text.substr(0, bytes))));
}

py::object to_python(const math_lib::Number& n) {
    if (const auto* w = std::get_if<math_lib::Whole>(&n)) return int_from_whole(*w);
    return py::float_(std::get<double>(n));
}

py::object to_python(const math_lib::Value& v) {
    return std::visit(
        [](const auto& x) -> py::object {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, math_lib::Whole>)
                return int_from_whole(x);
            else if constexpr (std::is_same_v<T, double>)
                return py::float_(x);
            else if constexpr (std::is_same_v<T, math_lib::Text>)
                return str_from_text(x.text);
            else
                return py::cast(x);  // a copy, owned by the new Python object
        },
        v);
}

py::object to_python(const std::optional<math_lib::Value>& v) {
    if (!v) return py::none();
    return to_python(*v);
}

void refuse(py::handle src, const char* accepted) {
    const std::string given = py::str(py::type::handle_of(src).attr("__name__"));
    throw py::type_error(std::string("math_lib takes ") + accepted + ", not " + given);
}

}  // namespace math_lib_python

namespace pybind11::detail {

bool type_caster<math_lib::Number>::load(handle src, bool) {
    // bool is an int to Python; the library takes no bool as a number, nor does this module.
    if (PyBool_Check(src.ptr())) math_lib_python::refuse(src, "an int or a float");
    if (PyLong_Check(src.ptr())) {
        value = math_lib_python::whole_from_int(src.ptr());
        return true;
    }
    if (PyFloat_Check(src.ptr())) {
        value = PyFloat_AS_DOUBLE(src.ptr());
        return true;
    }
    if (const std::optional<std::string> why = math_lib_python::refusal_reason(src, true))
        throw pybind11::type_error(*why);
    if (math_lib_python::load_from_tower(src, value)) return true;
    math_lib::Whole w;
    if (math_lib_python::load_index(src.ptr(), w)) {
        value = std::move(w);
        return true;
    }
    math_lib_python::refuse(src, "an int or a float");
}

bool type_caster<math_lib::Value>::load(handle src, bool) {
    PyObject* p = src.ptr();
    if (PyBool_Check(p)) math_lib_python::refuse(src, "an int, a float, a str or a record");
    if (PyLong_Check(p)) {
        value = math_lib_python::whole_from_int(p);
    } else if (PyFloat_Check(p)) {
        value = PyFloat_AS_DOUBLE(p);
    } else if (PyUnicode_Check(p)) {
        value = math_lib::Text{math_lib_python::text_from_str(p)};
    } else if (pybind11::isinstance<math_lib::NatExp>(src)) {
        value = src.cast<const math_lib::NatExp&>();
    } else if (pybind11::isinstance<math_lib::Root>(src)) {
        value = src.cast<const math_lib::Root&>();
    } else if (pybind11::isinstance<math_lib::Logarithm>(src)) {
        value = src.cast<const math_lib::Logarithm&>();
    } else if (const std::optional<std::string> why = math_lib_python::refusal_reason(src)) {
        throw pybind11::type_error(*why);
    } else if (math_lib_python::load_from_tower(src, value)) {
    } else if (math_lib::Whole w; math_lib_python::load_index(p, w)) {
        value = std::move(w);
    } else {
        math_lib_python::refuse(src, "an int, a float, a str or a record");
    }
    return true;
}

}  // namespace pybind11::detail
