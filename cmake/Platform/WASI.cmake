# CMake 3.25 knows no WASI system: its programs are WebAssembly modules.
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
