# Builds for the browser with Debian's Emscripten (package emscripten), from its prebuilt system
# libraries, offline. Its own toolchain file does the work; this one adds what Debian's package
# leaves to the caller.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The link step runs Emscripten's JavaScript optimizer under Node, which looks for its parser
# (acorn) among the modules Debian installs.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
