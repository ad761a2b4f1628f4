# The code a met file's rows run through, row after row: compiled further
# than the rest (-O3 inlines more of a row's steps into the loop over rows
# and vectorises more), and without fused multiply-add where the source has
# none, so that the loops compiled for processors that have it
# (MKMTA_HOT_LOOP, met/hot_loop.h) give the same results to the bit.
# gcc 12 at -O3 warns falsely of overlapping copies inside std::string's
# operator+ (gcc bug 105329): that one warning is off where -O3 is on.
function(mkmta_hot_code target)
  target_compile_options(${target} PRIVATE -ffp-contract=off)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "${ARGN}")
  set_source_files_properties(
    ${sources} TARGET_DIRECTORY ${target} PROPERTIES
    COMPILE_OPTIONS "$<$<CONFIG:Release,RelWithDebInfo>:-O3;$<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>>")
endfunction()
