# In a cross build the header-only libraries come from the build machine's packages. Their
# folders are linked into one of the build's own, so that the target compiler does not see the
# rest of the machine's include folder (its C library headers are the wrong ones).
set(VC_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${VC_HOST_HEADERS})

function(vc_host_header_library target header folder)
  find_path(VC_HOST_${folder}_ROOT ${header} NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  if(NOT EXISTS ${VC_HOST_HEADERS}/${folder})
    file(CREATE_LINK ${VC_HOST_${folder}_ROOT}/${folder} ${VC_HOST_HEADERS}/${folder} SYMBOLIC)
  endif()
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${VC_HOST_HEADERS})
endfunction()

vc_host_header_library(nlohmann_json::nlohmann_json nlohmann/json.hpp nlohmann)
vc_host_header_library(CLI11::CLI11 CLI/CLI.hpp CLI)
vc_host_header_library(tomlplusplus::tomlplusplus toml++/toml.h toml++)
# The build machine's toml++ is a compiled library; here it is compiled into the program.
set_property(TARGET tomlplusplus::tomlplusplus PROPERTY INTERFACE_COMPILE_DEFINITIONS TOML_HEADER_ONLY=1)
