// What the program file under test is: whether it is linked dynamically,
// for the tests that cannot run a program whose loader opens files.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace utf8hex::harness {

// Whether the program file at `path` is an ELF program that names a
// dynamic loader (a PT_INTERP header): one that must open its libraries
// before it runs a line of its own. False for a static program, and for a
// file that is not ELF at all.
inline bool names_a_dynamic_loader(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<char, 64> header{};
    if (!file.read(header.data(), header.size()) || header[0] != '\x7F' || header[1] != 'E' ||
        header[2] != 'L' || header[3] != 'F') {
        return false;
    }
    const bool wide = header[4] == 2;       // ELFCLASS64, else 32
    const bool big_endian = header[5] == 2; // ELFDATA2MSB, else LSB
    const auto number = [&](const char* bytes, std::size_t size) {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            value = value << 8U | static_cast<unsigned char>(bytes[big_endian ? i : size - 1 - i]);
        }
        return value;
    };
    const std::uint64_t table = wide ? number(&header[32], 8) : number(&header[28], 4);
    const std::uint64_t entry_size = number(&header[wide ? 54 : 42], 2);
    const std::uint64_t entries = number(&header[wide ? 56 : 44], 2);
    constexpr std::uint64_t pt_interp = 3;
    for (std::uint64_t i = 0; i < entries; ++i) {
        std::array<char, 4> type{};
        file.seekg(static_cast<std::streamoff>(table + i * entry_size));
        if (!file.read(type.data(), type.size())) {
            return false;
        }
        if (number(type.data(), type.size()) == pt_interp) {
            return true;
        }
    }
    return false;
}

} // namespace utf8hex::harness
