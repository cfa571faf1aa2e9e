# zeko_library(<name> DEPS <libs...>): one static library per source folder,
# every .cpp and .h below the folder (a new file is picked up by the next build,
# nothing to touch), Qt headers precompiled once and reused.
set(ZEKO_PCH_HEADERS
  <QString> <QStringList> <QVariant> <QDate> <QDateTime> <QList> <QHash> <QMap>
  <QWidget> <QLineEdit> <QPushButton> <QLabel> <QKeyEvent> <memory> <vector>
  <string> <functional> <optional>)

# Precompiled headers make every compilation uncacheable (GCC's .gch files are
# not reproducible), so they are off by default and the compiler cache is used.
# Warnings that have hidden real faults (a walk that never left its first row
# through a member left out of a brace list) stop the build of our code.
set(ZEKO_WARNINGS_AS_ERRORS -Werror=missing-field-initializers -Werror=narrowing -Werror=return-type
    -Werror=dangling-else -Werror=reorder -Werror=sign-compare)

option(ZEKO_PCH "Precompile the common Qt headers" OFF)

add_library(zeko_pch_base STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp)
target_link_libraries(zeko_pch_base PUBLIC Qt6::Widgets Qt6::Sql)
if(ZEKO_PCH)
  target_precompile_headers(zeko_pch_base PRIVATE ${ZEKO_PCH_HEADERS})
endif()
target_compile_options(zeko_pch_base PRIVATE -Wall -Wextra)

# Windows register themselves from static initialisers, so every link to one of
# our libraries keeps all of its objects. CMake refuses to mix such a link with a
# plain one, so every target links our libraries through this function.
function(zeko_link target scope)
  foreach(lib ${ARGN})
    if(lib MATCHES "^zeko_")
      target_link_libraries(${target} ${scope} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    else()
      target_link_libraries(${target} ${scope} ${lib})
    endif()
  endforeach()
endfunction()

function(zeko_target_defaults target)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  if(ZEKO_PCH)
    target_precompile_headers(${target} REUSE_FROM zeko_pch_base)
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra ${ZEKO_WARNINGS_AS_ERRORS})
endfunction()

# With Ninja, AUTOMOC runs again only when a file it read last time changed (the
# folder's sources and its CMakeLists.txt): a new header with Q_OBJECT joins the
# target when the glob re-runs CMake, but is never run through moc and the link
# fails. A list of the target's files, rewritten only when a file comes or goes
# and read as one of the folder's CMake files, is among what AUTOMOC reads.
function(zeko_automoc_segue_fontes target fontes)
  set(lista ${CMAKE_CURRENT_BINARY_DIR}/${target}_fontes.cmake)
  list(JOIN fontes "\n# " conteudo)
  file(CONFIGURE OUTPUT ${lista} CONTENT "# ${conteudo}\n" @ONLY)
  include(${lista})
endfunction()

function(zeko_library name)
  cmake_parse_arguments(Z "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs})
  zeko_target_defaults(${name})
  zeko_automoc_segue_fontes(${name} "${srcs}")
  zeko_link(${name} PUBLIC ${Z_DEPS})
endfunction()
