# Test programs that install or remove files run each test in a fresh Wine prefix: a copy of a
# ready template prefix, made for that one test and removed after it (tools/wine/run-in-fresh-prefix).
# ./dev makes the template: the build's prefix with real Desktop and Documents folders in place
# of Wine's links to the Linux home, so nothing a test writes there leaves the copy.
set(VANTREL_WINE_PREFIX_TEMPLATE "${CMAKE_BINARY_DIR}/../wine/prefix-template" CACHE PATH
    "Ready Wine prefix that fresh-prefix tests copy")

# Runs every test of `target` (and the target itself under CTest) in a fresh prefix.
function(vantrel_use_fresh_prefix target)
  set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR
    "${PROJECT_SOURCE_DIR}/tools/wine/run-in-fresh-prefix;${VANTREL_WINE_PREFIX_TEMPLATE};${CMAKE_CROSSCOMPILING_EMULATOR}")
endfunction()
