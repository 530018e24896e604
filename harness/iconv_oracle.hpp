// The C library's iconv as an oracle: the UTF-8 and UTF-16 forms of a code
// value, from a converter that nobody here wrote.

#pragma once

#include <array>
#include <bit>
#include <cstring>
#include <iconv.h>
#include <optional>
#include <string>

namespace utf8hex::harness {

// The C library's iconv, a converter nobody here wrote, from UCS-4 in this
// machine's byte order to `to_code`. glibc converts from that form without
// loading a module, which a static test program under an emulator could
// not find.
class iconv_oracle {
public:
    explicit iconv_oracle(const char* to_code)
        : converter_(iconv_open(to_code, std::endian::native == std::endian::little ? "UCS-4LE"
                                                                                    : "UCS-4BE")) {}
    ~iconv_oracle() {
        if (ready()) {
            iconv_close(converter_);
        }
    }
    iconv_oracle(const iconv_oracle&) = delete;
    iconv_oracle& operator=(const iconv_oracle&) = delete;
    iconv_oracle(iconv_oracle&&) = delete;
    iconv_oracle& operator=(iconv_oracle&&) = delete;

    // False where this C library has no such conversion: a test must fail.
    [[nodiscard]] bool ready() const {
        // iconv_open fails with (iconv_t)-1, a pointer made of an integer.
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast,performance-no-int-to-ptr)
        return converter_ != reinterpret_cast<iconv_t>(-1);
    }

    // The bytes of `c`, or nothing where iconv refuses it (glibc's refuses
    // the surrogates).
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

// To UTF-8.
class iconv_utf8 : public iconv_oracle {
public:
    iconv_utf8() : iconv_oracle("UTF-8") {}
};

// To UTF-16 in this machine's byte order, with no byte order mark.
class iconv_utf16 : public iconv_oracle {
public:
    iconv_utf16()
        : iconv_oracle(std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE") {}

    // The units of `c`, or nothing where iconv refuses it.
    std::optional<std::u16string> units(char32_t c) {
        const std::optional<std::string> made = bytes(c);
        if (!made) {
            return std::nullopt;
        }
        std::u16string text(made->size() / 2, u'\0');
        std::memcpy(text.data(), made->data(), text.size() * 2);
        return text;
    }
};

} // namespace utf8hex::harness
