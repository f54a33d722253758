target_sources(qlm_domain PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/errors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fixedrecordfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/numbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filtratasto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/programvalues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/impostazioni.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headline.cpp)
