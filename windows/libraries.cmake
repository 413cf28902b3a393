# The libraries of the Windows build, static, from the prefix tools/windows builds them into, under
# the names the Linux build's find modules give them; GLX, X11 and ALSA have no Windows part.
set(P ${VORANDEL_WINDOWS_PREFIX})
function(windows_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${P}/include"
    INTERFACE_LINK_LIBRARIES "${ARG_LIBS}" INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()
windows_library(OpenGL::GL LIBS opengl32)
windows_library(OpenGL::GLU LIBS glu32)
windows_library(OpenGL::GLX)
windows_library(X11::X11)
windows_library(PkgConfig::ALSA)
windows_library(GLUT::GLUT LIBS ${P}/lib/libglut.a opengl32 winmm gdi32 DEFINES FREEGLUT_STATIC)
windows_library(PNG::PNG LIBS ${P}/lib/libpng16.a /usr/x86_64-w64-mingw32/lib/libz.a)
windows_library(PkgConfig::INIH LIBS ${P}/lib/libinih.a)
# SDL's own main would make a program of the window subsystem, with no console for --help.
windows_library(PkgConfig::SDL2 LIBS ${P}/lib/libSDL2.a user32 gdi32 winmm imm32 ole32 oleaut32
  version uuid advapi32 setupapi shell32 dinput8 DEFINES SDL_MAIN_HANDLED)
windows_library(PkgConfig::OPENAL LIBS ${P}/lib/libOpenAL32.a ${P}/lib/libalsoft-fmt.a winmm ole32
  avrt DEFINES AL_LIBTYPE_STATIC)
# No DLL of MinGW's beside the program: its C++ runtime, libgcc and winpthreads go in.
add_link_options(-static)
# MinGW's math.h shows M_PI only when asked.
add_compile_definitions(_USE_MATH_DEFINES)
# Windows' GL/gl.h stops at GL 1.1; GL on the processor clamps as GL 1.2 does. The value is
# glext.h's own, so a file that includes it sees the same definition.
add_compile_definitions(GL_CLAMP_TO_EDGE=0x812F)
unset(P)

# The program's icon in its file (windows/icon.rc), from the .ico tools/windows makes in the build
# folder.
enable_language(RC)
function(windows_icon target)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/windows/icon.rc)
  set_property(SOURCE ${CMAKE_SOURCE_DIR}/windows/icon.rc APPEND PROPERTY OBJECT_DEPENDS
    ${CMAKE_BINARY_DIR}/super-vorandel.ico)
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR})
endfunction()
