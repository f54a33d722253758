# The spreadsheet link the data window imports readings through, answered
# from spreadsheets saved as CSV.
target_sources(qlm_domain PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/spreadsheetlink.h
  ${CMAKE_CURRENT_LIST_DIR}/spreadsheetlink.cpp)
