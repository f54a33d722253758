# The serial control the download window receives through.
target_sources(qlm_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/serialsettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/serialcontrol.cpp)
