#include "harness/system/refused_calls.hpp"

#include <array>
#include <cerrno>
#include <cstddef>

#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__))
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

namespace utf8hex::harness {

namespace {

#ifdef __x86_64__
constexpr unsigned this_processor = AUDIT_ARCH_X86_64;
#else
constexpr unsigned this_processor = AUDIT_ARCH_I386;
#endif

// Every call that waits for a descriptor, or pauses, on this processor:
// the C libraries call one or another, and qemu its own.
constexpr std::array polls{
    SYS_poll,
    SYS_ppoll,
#ifdef SYS_ppoll_time64
    SYS_ppoll_time64,
#endif
};
constexpr std::array pauses{
    SYS_nanosleep,
#ifdef SYS_clock_nanosleep
    SYS_clock_nanosleep,
#endif
#ifdef SYS_clock_nanosleep_time32
    SYS_clock_nanosleep_time32,
#endif
#ifdef SYS_clock_nanosleep_time64
    SYS_clock_nanosleep_time64,
#endif
};

// A filter program with room for every call, in a fixed array: the child
// that installs it is forked beside threads, and must not allocate.
struct filter_program {
    std::array<sock_filter, 4 + polls.size() + pauses.size() + 2> steps{};
    unsigned short size = 0;

    void add(sock_filter step) { steps.at(size++) = step; }
};

} // namespace

int refuse_calls(refused_calls refused) {
    if (refused == refused_calls::none) {
        return 0;
    }
    std::array<long, polls.size() + pauses.size()> calls{};
    std::size_t count = 0;
    for (const long call : polls) {
        calls.at(count++) = call;
    }
    if (refused == refused_calls::poll_and_pause) {
        for (const long call : pauses) {
            calls.at(count++) = call;
        }
    }
    // A call of another processor's numbering is let through: the program
    // under test is of this one, or run by an emulator of this one.
    filter_program program;
    program.add(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
    program.add(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, this_processor, 1, 0));
    program.add(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    program.add(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    for (std::size_t i = 0; i != count; ++i) {
        // to the refusal, past the comparisons after this one and the allowance
        const auto past = static_cast<unsigned char>(count - i);
        program.add(
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(calls.at(i)), past, 0));
    }
    program.add(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    program.add(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM));
    const sock_fprog filter{program.size, program.steps.data()};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) {
        return errno;
    }
    return 0;
}

int fail_standard_output_writes(int error) {
    if (error == 0) {
        return 0;
    }
    constexpr unsigned standard_output = 1;
    constexpr unsigned smallest_failed = 4096;
    // The descriptor and the count are the call's first and third
    // arguments; the low word of each is first on this processor.
    auto program = std::to_array<sock_filter>({
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, this_processor, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_write, 0, 5),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, standard_output, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args) + 2 * sizeof(__u64)),
        BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, smallest_failed, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<unsigned>(error)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    });
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) {
        return errno;
    }
    return 0;
}

} // namespace utf8hex::harness

#else

namespace utf8hex::harness {

int refuse_calls(refused_calls refused) {
    return refused == refused_calls::none ? 0 : ENOSYS;
}

int fail_standard_output_writes(int error) {
    return error == 0 ? 0 : ENOSYS;
}

} // namespace utf8hex::harness

#endif
