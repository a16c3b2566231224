# quellbrin_add_layer(name SOURCES files... USES targets...)
#
# One folder of the library, as the object library quellbrin_<name>. USES lists what it may include.
function(quellbrin_add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "SOURCES;USES")
    add_library(quellbrin_${name} OBJECT ${layer_SOURCES})
    target_include_directories(quellbrin_${name} PUBLIC
        ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(quellbrin_${name} PUBLIC ${layer_USES})
    set_target_properties(quellbrin_${name} PROPERTIES
        POSITION_INDEPENDENT_CODE ON
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    set_property(GLOBAL APPEND PROPERTY QUELLBRIN_LAYERS quellbrin_${name})
endfunction()
