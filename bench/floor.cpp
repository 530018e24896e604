// The floor of a process: a static program without a C library, whose
// entry point makes the exit system call and nothing else: x86-64 Linux's,
// and built there alone (bench/CMakeLists.txt).

extern "C" [[noreturn]] void _start() {
    asm volatile("mov $60, %eax\n\t" // exit
                 "xor %edi, %edi\n\t"
                 "syscall");
    __builtin_unreachable();
}
