# Readings imported into the data window's grid from a spreadsheet.
target_sources(qlm_domain PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/spreadsheetimport.h
  ${CMAKE_CURRENT_LIST_DIR}/spreadsheetimport.cpp)
