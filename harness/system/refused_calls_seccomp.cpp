// The tests' seccomp filters, written with libseccomp, which knows each
// processor's numbers of the system calls, so that the tests that use a
// filter run on every processor whose system takes one.

#include "harness/system/refused_calls.hpp"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <linux/filter.h>
#include <memory>
#include <seccomp.h>
#include <span>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace utf8hex::harness {

namespace {

// Every call that waits for a descriptor, or pauses, under one numbering or
// another: the C libraries call one or another, and qemu its own.
constexpr std::array<const char*, 3> polls{"poll", "ppoll", "ppoll_time64"};
constexpr std::array<const char*, 3> pauses{"nanosleep", "clock_nanosleep",
                                            "clock_nanosleep_time64"};

// The numberings a filter is given beside this processor's own, as a program
// run directly may use another: i386's on x86-64, armhf's on aarch64.
// libseccomp refuses those of the other byte order, which are left out.
constexpr std::array<std::uint32_t, 16> numberings{
    SCMP_ARCH_X86_64,  SCMP_ARCH_X86,    SCMP_ARCH_X32,  SCMP_ARCH_AARCH64,
    SCMP_ARCH_ARM,     SCMP_ARCH_S390X,  SCMP_ARCH_S390, SCMP_ARCH_RISCV64,
    SCMP_ARCH_PPC64LE, SCMP_ARCH_PPC64,  SCMP_ARCH_PPC,  SCMP_ARCH_MIPSEL64,
    SCMP_ARCH_MIPSEL,  SCMP_ARCH_MIPS64, SCMP_ARCH_MIPS, SCMP_ARCH_PARISC64,
};

struct release_context {
    void operator()(scmp_filter_ctx context) const { seccomp_release(context); }
};
using filter_context = std::unique_ptr<void, release_context>;

// Refuses each call of `names` that some numbering of the filter has; a name
// that only other processors know is no rule at all.
int refuse(const filter_context& context, std::span<const char* const> names) {
    for (const char* name : names) {
        const int call = seccomp_syscall_resolve_name(name);
        if (call == __NR_SCMP_ERROR) {
            continue; // newer than this libseccomp: no processor it knows has it
        }
        const int error = seccomp_rule_add(context.get(), SCMP_ACT_ERRNO(EPERM), call, 0);
        if (error != 0) {
            return -error;
        }
    }
    return 0;
}

// Fails each write of at least 4,096 bytes to standard output with `error`:
// the descriptor and the count are the call's first and third arguments.
int fail_large_writes(const filter_context& context, int error) {
    const std::array<scmp_arg_cmp, 2> large_to_stdout{{
        {.arg = 0, .op = SCMP_CMP_EQ, .datum_a = STDOUT_FILENO, .datum_b = 0},
        {.arg = 2, .op = SCMP_CMP_GE, .datum_a = 4096, .datum_b = 0},
    }};
    return -seccomp_rule_add_array(context.get(), SCMP_ACT_ERRNO(static_cast<std::uint32_t>(error)),
                                   SCMP_SYS(write), static_cast<unsigned>(large_to_stdout.size()),
                                   large_to_stdout.data());
}

// The program libseccomp makes of `context`, as the kernel takes it.
call_filter exported(const filter_context& context) {
    call_filter filter;
    const int fd = memfd_create("refused_calls", MFD_CLOEXEC);
    if (fd < 0) {
        filter.error = errno;
        return filter;
    }
    const int error = seccomp_export_bpf(context.get(), fd);
    const off_t size = error == 0 ? lseek(fd, 0, SEEK_CUR) : -1;
    if (error != 0) {
        filter.error = -error;
    } else if (size < 0) {
        filter.error = errno;
    } else {
        filter.program.resize(static_cast<std::size_t>(size));
        if (pread(fd, filter.program.data(), filter.program.size(), 0) != size) {
            filter.error = EIO;
        }
    }
    close(fd);
    return filter;
}

} // namespace

call_filter make_call_filter(refused_calls refused, int stdout_write_error) {
    if (refused == refused_calls::none && stdout_write_error == 0) {
        return {};
    }
    // A call of a numbering the filter does not know is let through.
    const filter_context context(seccomp_init(SCMP_ACT_ALLOW));
    if (!context || seccomp_attr_set(context.get(), SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_ALLOW) != 0) {
        return {{}, ENOMEM};
    }
    for (const std::uint32_t numbering : numberings) {
        (void)seccomp_arch_add(context.get(), numbering); // EEXIST for the native one
    }
    int error = refused == refused_calls::none ? 0 : refuse(context, polls);
    if (error == 0 && refused == refused_calls::poll_and_pause) {
        error = refuse(context, pauses);
    }
    if (error == 0 && stdout_write_error != 0) {
        error = fail_large_writes(context, stdout_write_error);
    }
    if (error != 0) {
        return {{}, error};
    }
    return exported(context);
}

int install_call_filter(const call_filter& filter) {
    if (filter.error != 0) {
        return filter.error;
    }
    if (filter.program.empty()) {
        return 0;
    }
    // The program's steps, aligned as the kernel reads them, copied into
    // space of the child's stack.
    std::array<sock_filter, BPF_MAXINSNS> steps{};
    if (filter.program.size() > sizeof steps) {
        return E2BIG;
    }
    std::memcpy(steps.data(), filter.program.data(), filter.program.size());
    const sock_fprog program{static_cast<unsigned short>(filter.program.size() / sizeof steps[0]),
                             steps.data()};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
        return errno;
    }
    return 0;
}

} // namespace utf8hex::harness
