# Writes common/HelpTopics.h, the add-in's help context numbers, from the one list of topics.
include(${CMAKE_CURRENT_LIST_DIR}/HelpTopics.cmake)

function(torvik_help_topics_header list output)
  torvik_read_help_topics(${list})
  set(constants "")
  set(table "")
  list(LENGTH HELP_TOPIC_numbers count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last})
    list(GET HELP_TOPIC_numbers ${i} number)
    list(GET HELP_TOPIC_names ${i} name)
    list(GET HELP_TOPIC_pages ${i} page)
    list(GET HELP_TOPIC_title_messages ${i} title_message)
    list(GET HELP_TOPIC_title_texts ${i} title_text)
    if(title_message STREQUAL "-")
      set(title_message 0)
    endif()
    if(title_text STREQUAL "-")
      set(title_text "")
    endif()
    string(APPEND constants "inline constexpr std::int32_t k${name} = ${number};\n")
    string(APPEND table "    {k${name}, \"${name}\", \"${page}\", ${title_message}, \"${title_text}\"},\n")
  endforeach()
  file(CONFIGURE OUTPUT ${output} @ONLY CONTENT "// Generated from src/resources/help-topics.txt; do not edit.
#pragma once

#include <array>
#include <cstdint>

namespace torvik::help {

@constants@
struct Topic {
    std::int32_t number;
    const char* name;       // the name the code knows the topic by
    const char* page;
    int titleMessage;       // the catalogue text that is the page's title, or 0
    const char* titleText;  // the title itself when no catalogue text gives it
};

inline constexpr std::array<Topic, ${count}> kTopics{{
@table@}};

}  // namespace torvik::help
")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
endfunction()
