#pragma once

#include <array>
#include <bit>
#include <cstring>
#include <iconv.h>
#include <optional>
#include <string>

namespace utf8hex::harness {

// The C library's iconv to UTF-8, a converter nobody here wrote, from UCS-4
// in this machine's byte order: a form that glibc converts without loading
// a module, which a static test program under an emulator could not find.
class iconv_utf8 {
public:
    iconv_utf8()
        : converter_(iconv_open("UTF-8", std::endian::native == std::endian::little ? "UCS-4LE"
                                                                                    : "UCS-4BE")) {}
    ~iconv_utf8() {
        if (ready()) {
            iconv_close(converter_);
        }
    }
    iconv_utf8(const iconv_utf8&) = delete;
    iconv_utf8& operator=(const iconv_utf8&) = delete;

    // False where this C library has no such conversion: a test must fail.
    [[nodiscard]] bool ready() const { return converter_ != reinterpret_cast<iconv_t>(-1); }

    // The UTF-8 bytes of `c`, or nothing where iconv refuses it (glibc's
    // refuses the surrogates).
    std::optional<std::string> bytes(char32_t c) {
        std::array<char, sizeof c> in{};
        std::memcpy(in.data(), &c, sizeof c);
        std::array<char, 8> out{};
        char* in_at = in.data();
        char* out_at = out.data();
        std::size_t in_left = in.size();
        std::size_t out_left = out.size();
        if (iconv(converter_, &in_at, &in_left, &out_at, &out_left) ==
            static_cast<std::size_t>(-1)) {
            iconv(converter_, nullptr, nullptr, nullptr, nullptr);
            return std::nullopt;
        }
        return std::string(out.data(), out_at);
    }

private:
    iconv_t converter_;
};

} // namespace utf8hex::harness
