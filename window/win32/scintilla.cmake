# Scintilla's core and Win32 layer as a static library, from the source that script/windows-scintilla
# fetches (QUERNEL_SCINTILLA_DIR holds scintilla/). No lexers: the boxes show plain text.
set(QUERNEL_SCINTILLA_DIR "" CACHE PATH "The folder that holds Scintilla's source (scintilla/)")
set(scintilla ${QUERNEL_SCINTILLA_DIR}/scintilla)
if(NOT EXISTS ${scintilla}/win32/ScintillaWin.cxx)
  message(FATAL_ERROR "No Scintilla source in '${QUERNEL_SCINTILLA_DIR}': script/windows fetches it")
endif()

file(GLOB scintilla_core CONFIGURE_DEPENDS ${scintilla}/src/*.cxx)
add_library(scintilla_win32 STATIC
  ${scintilla_core}
  ${scintilla}/win32/ScintillaWin.cxx
  ${scintilla}/win32/PlatWin.cxx
  ${scintilla}/win32/HanjaDic.cxx
)
target_include_directories(scintilla_win32 SYSTEM PUBLIC ${scintilla}/include
  PRIVATE ${scintilla}/src)
target_compile_definitions(scintilla_win32 PRIVATE NDEBUG UNICODE _UNICODE)
# Small: unused functions and data are dropped at link time.
target_compile_options(scintilla_win32 PRIVATE -Os -ffunction-sections -fdata-sections)
# Direct2D and DirectWrite are loaded at run time, so they are not linked.
target_link_libraries(scintilla_win32 PUBLIC imm32 ole32 uuid oleaut32 msimg32 gdi32 user32)
