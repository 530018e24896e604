// Per-token cost of the pure pieces: the token reader, compress's item, the
// expand loop on sequences of each length, and both mode loops over 100,000
// tokens, into a sink that drops what it is given. Items per second are in
// the "items_per_second" column.

#include "conversions/compress.hpp"
#include "conversions/expand.hpp"
#include "harness/hex.hpp"
#include "harness/read_hex_token.hpp"
#include "output/byte_sink.hpp"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace utf8hex;
using harness::hex;
using harness::read_hex_token;

constexpr std::size_t mode_tokens = 100000;

// The lowest and highest code value of each UTF-8 length, 1 to 4 bytes.
constexpr std::array<std::array<std::uint32_t, 2>, 4> length_ranges{
    {{0x0, 0x7F}, {0x80, 0x7FF}, {0x800, 0xFFFF}, {0x10000, 0x10FFFF}}};

// Tokens as an argument vector holds them: strings and pointers to them.
struct token_list {
    std::vector<std::string> strings;
    std::vector<const char*> pointers;

    void add(std::string token) { strings.push_back(std::move(token)); }
    std::span<const char* const> view() {
        pointers.clear();
        for (const std::string& s : strings) {
            pointers.push_back(s.c_str());
        }
        return pointers;
    }
};

// Code values spread evenly over the four lengths, from a fixed seed.
std::vector<std::uint32_t> code_values(std::size_t count, std::size_t only_length = 0) {
    // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): each run measures the same input
    std::mt19937 random(20261222);
    std::vector<std::uint32_t> values;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t length = only_length != 0 ? only_length : i % 4 + 1;
        const auto [low, high] = length_ranges[length - 1];
        values.push_back(std::uniform_int_distribution<std::uint32_t>(low, high)(random));
    }
    return values;
}

// The UTF-8 bytes of `values` as byte tokens. They come from compress
// only because the benchmark needs valid input.
token_list byte_tokens(const std::vector<std::uint32_t>& values) {
    token_list tokens;
    item_buffer buffer{};
    for (const std::uint32_t value : values) {
        const std::string item(compress_item(value, buffer)); // " HH HH ..."
        for (std::size_t at = 1; at < item.size(); at += byte_item_length) {
            tokens.add(item.substr(at, 2));
        }
    }
    return tokens;
}

byte_sink dropping_sink(std::span<char> buffer) {
    return {buffer, 0, [](void*, std::string_view bytes) { benchmark::DoNotOptimize(bytes); },
            nullptr};
}

void read_hex_token_mix(benchmark::State& state) {
    token_list tokens;
    for (const char* t : {"41", "E9", "20AC", "1F600", "10FFFF", "0x41", " 7F", "-1", "zz", ""}) {
        tokens.add(t);
    }
    const std::span<const char* const> view = tokens.view();
    for ([[maybe_unused]] auto _ : state) {
        for (const char* token : view) {
            benchmark::DoNotOptimize(read_hex_token(token));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(view.size()));
}
BENCHMARK(read_hex_token_mix);

void compress_item_of_length(benchmark::State& state) {
    const std::vector<std::uint32_t> values =
        code_values(1024, static_cast<std::size_t>(state.range(0)));
    item_buffer item{};
    for ([[maybe_unused]] auto _ : state) {
        for (const std::uint32_t value : values) {
            benchmark::DoNotOptimize(compress_item(value, item));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(compress_item_of_length)->DenseRange(1, 4)->ArgName("bytes");

// Runs `mode` over all of `tokens` into the 64 KiB buffer the program uses,
// counting one item per token.
template <class Mode>
void measure_mode(benchmark::State& state, Mode mode, token_list& tokens) {
    const std::span<const char* const> view = tokens.view();
    std::vector<char> buffer(output_buffer_size);
    for ([[maybe_unused]] auto _ : state) {
        byte_sink sink = dropping_sink(buffer);
        mode(view, sink);
        flush_sink(sink);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(view.size()));
}

// The expand loop over sequences of one length only, counting one item per
// sequence: what expanding a sequence of that length costs.
void run_expand_of_length(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    token_list tokens = byte_tokens(code_values(mode_tokens, length));
    measure_mode(state, run_expand, tokens);
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(tokens.strings.size() / length));
}
BENCHMARK(run_expand_of_length)->DenseRange(1, 3)->ArgName("bytes");

void run_compress_100k(benchmark::State& state) {
    token_list tokens;
    for (const std::uint32_t value : code_values(mode_tokens)) {
        tokens.add(hex(value));
    }
    measure_mode(state, run_compress, tokens);
}
BENCHMARK(run_compress_100k);

void run_expand_100k(benchmark::State& state) {
    // Code values below 0x10000, as expand takes up to three bytes.
    std::vector<std::uint32_t> values = code_values(mode_tokens * 2);
    std::erase_if(values, [](std::uint32_t v) { return v > 0xFFFF; });
    token_list tokens = byte_tokens(values);
    tokens.strings.resize(mode_tokens);
    measure_mode(state, run_expand, tokens);
}
BENCHMARK(run_expand_100k);

} // namespace

BENCHMARK_MAIN();
