# The phone profile's libraries, built from source as static archives with position-independent
# code, so that libpokertable.so carries them and needs nothing a phone app lacks. Debian's own
# static archives of FreeType, libpng and libjpeg are not position-independent, and Debian ships
# none of HarfBuzz and libplist, so all five are built here from the unpacked source packages in
# PT_PHONE_SOURCES (scripts/phone fetches them): freetype, libpng, libjpeg-turbo, harfbuzz and
# libplist, one folder each. They are built with the project's own compiler and toolchain file.
#
# Defines the imported targets pt::freetype, pt::png, pt::jpeg, pt::harfbuzz and pt::plist.

set(PT_PHONE_SOURCES "" CACHE PATH "Folder of the phone profile's unpacked dependency sources")
foreach(source IN ITEMS freetype libpng libjpeg-turbo harfbuzz libplist)
  if(NOT EXISTS ${PT_PHONE_SOURCES}/${source})
    message(FATAL_ERROR "POKERTABLE_PHONE needs the source of ${source} in PT_PHONE_SOURCES "
                        "(${PT_PHONE_SOURCES}); scripts/phone fetches them")
  endif()
endforeach()

include(ExternalProject)
set(phone_prefix ${PROJECT_BINARY_DIR}/phone-deps)
file(MAKE_DIRECTORY ${phone_prefix}/include ${phone_prefix}/include/freetype2)
set(phone_args
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX=${phone_prefix}
  -DCMAKE_INSTALL_LIBDIR=${phone_prefix}/lib
  -DCMAKE_POSITION_INDEPENDENT_CODE=ON
  -DCMAKE_C_FLAGS=-ffp-contract=off
  -DBUILD_SHARED_LIBS=OFF)
if(CMAKE_TOOLCHAIN_FILE)
  list(APPEND phone_args -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE})
endif()
# The NDK's toolchain file takes the ABI and the platform as variables of their own.
foreach(variable IN ITEMS ANDROID_ABI ANDROID_PLATFORM ANDROID_STL)
  if(DEFINED ${variable})
    list(APPEND phone_args -D${variable}=${${variable}})
  endif()
endforeach()

# FreeType without colour-bitmap, bzip2 or WOFF2 fonts. It inflates gzip fonts with the phone's
# zlib: without a zlib its own copy would come in, whose inflateInit_ the linker would take for
# the library's too, beside the rest of the phone's zlib.
ExternalProject_Add(phone_freetype
  SOURCE_DIR ${PT_PHONE_SOURCES}/freetype
  CMAKE_ARGS ${phone_args} -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON
             -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  BUILD_BYPRODUCTS ${phone_prefix}/lib/libfreetype.a)
ExternalProject_Add(phone_png
  SOURCE_DIR ${PT_PHONE_SOURCES}/libpng
  CMAKE_ARGS ${phone_args} -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
             -Dld-version-script=OFF
  BUILD_BYPRODUCTS ${phone_prefix}/lib/libpng16.a)
# The plain C decoder: its SIMD code needs an assembler the NDK does not bring on x86.
ExternalProject_Add(phone_jpeg
  SOURCE_DIR ${PT_PHONE_SOURCES}/libjpeg-turbo
  CMAKE_ARGS ${phone_args} -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
  BUILD_BYPRODUCTS ${phone_prefix}/lib/libjpeg.a)

function(pt_phone_import name file project)
  add_library(pt::${name} STATIC IMPORTED GLOBAL)
  set_target_properties(pt::${name} PROPERTIES IMPORTED_LOCATION ${phone_prefix}/lib/${file})
  target_include_directories(pt::${name} INTERFACE ${phone_prefix}/include ${ARGN})
  add_dependencies(pt::${name} ${project})
endfunction()
pt_phone_import(freetype libfreetype.a phone_freetype ${phone_prefix}/include/freetype2)
target_link_libraries(pt::freetype INTERFACE ZLIB::ZLIB)
pt_phone_import(png libpng16.a phone_png)
target_link_libraries(pt::png INTERFACE ZLIB::ZLIB m)
pt_phone_import(jpeg libjpeg.a phone_jpeg)

# HarfBuzz as its one-file build, shaping on FreeType's faces.
set(hb ${PT_PHONE_SOURCES}/harfbuzz/src)
add_library(pt_harfbuzz STATIC ${hb}/harfbuzz.cc)
target_compile_definitions(pt_harfbuzz PRIVATE HAVE_FREETYPE HAVE_PTHREAD)
target_compile_options(pt_harfbuzz PRIVATE -w -fno-exceptions -fno-rtti)
target_include_directories(pt_harfbuzz PUBLIC ${hb})
target_link_libraries(pt_harfbuzz PUBLIC pt::freetype)
add_library(pt::harfbuzz ALIAS pt_harfbuzz)

# libplist's C library and its C++ wrappers, with what its configure script finds on glibc and
# on Android's libc alike.
set(plist ${PT_PHONE_SOURCES}/libplist)
file(GLOB plist_sources ${plist}/src/*.c ${plist}/src/*.cpp ${plist}/libcnary/*.c)
add_library(pt_plist STATIC ${plist_sources})
target_compile_definitions(pt_plist PRIVATE HAVE_STRNDUP HAVE_STRPTIME HAVE_MEMMEM HAVE_GMTIME_R
                                            HAVE_LOCALTIME_R HAVE_TIMEGM HAVE_TM_TM_GMTOFF HAVE_TM_TM_ZONE
                                            __LITTLE_ENDIAN__=1)
target_compile_options(pt_plist PRIVATE -w)
target_include_directories(pt_plist PRIVATE ${plist}/src ${plist}/libcnary/include PUBLIC ${plist}/include)
add_library(pt::plist ALIAS pt_plist)
