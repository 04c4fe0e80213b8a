# Cross build for 32-bit Windows on x86 with MinGW-w64.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(GRUMBOX_MINGW_TRIPLE i686-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake")

# All floating-point arithmetic in SSE2 registers, never on the x87 unit, whose
# precision the host process may have changed.
# Hosts built with other compilers call in with the stack aligned to 4 bytes
# only: functions that keep SSE2 values on the stack realign it themselves.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -mincoming-stack-boundary=2")
# The 32-bit C library's malloc aligns to 8 bytes only, while the compiler
# assumes 16: objects holding SSE2 pairs need the aligned operator new, or
# the packed loads and stores fault.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -mincoming-stack-boundary=2 -faligned-new=8")
