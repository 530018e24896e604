// A reader of the program's standard output on a thread of its own, for
// the tests whose output another program shares or keeps full.

#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace utf8hex::harness {

// What another writer of a test's shared output writes of its own: a byte
// the tool never writes, which an output_reader leaves out.
inline constexpr char others_byte = 'z';

// How an output_reader reads: at most `chunk` bytes at a time, with `pause`
// after each read.
struct read_pace {
    std::size_t chunk;
    std::chrono::microseconds pause;
};

// Reads `fd` on a thread of its own until its writers have all gone, and
// keeps every byte but others_byte, in memory reserved beforehand: the
// thread must not allocate while the test forks. Destroyed early, as by a
// failed assertion, it stops reading within a tenth of a second.
class output_reader {
public:
    output_reader(int fd, std::size_t expected, read_pace pace);
    output_reader(const output_reader&) = delete;
    output_reader& operator=(const output_reader&) = delete;
    output_reader(output_reader&&) = delete;
    output_reader& operator=(output_reader&&) = delete;
    ~output_reader();

    // Waits for the end of the input, and gives what arrived.
    const std::string& finish();

private:
    void read_all();

    int fd_;
    std::chrono::microseconds pause_;
    std::vector<char> chunk_;
    std::string arrived_;
    std::atomic<bool> abandoned_ = false;
    std::thread thread_;
};

} // namespace utf8hex::harness
