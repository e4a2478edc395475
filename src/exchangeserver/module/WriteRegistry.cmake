# Writes the exchange server's class keys into a machine registry file, keeping every other key
# the file holds. -DREGISTRY_FILE=<file> -DMODULE_PATH=<path of libvykexchange.so>
set(clsid "{3111E1C9-8F2C-49EA-BEF0-2574BBB567F4}")
set(root "HKEY_LOCAL_MACHINE\\Software\\Classes")
set(ours "${root}\\VykExchange2.VykExchangeObj" "${root}\\CLSID\\${clsid}")
set(kept "")
if(EXISTS "${REGISTRY_FILE}")
  # Lines as a list; a ";" inside a line must not split it.
  file(READ "${REGISTRY_FILE}" content)
  string(REPLACE ";" "\\;" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(skip FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^\\[(.*)\\]$")
      set(section "${CMAKE_MATCH_1}")
      set(skip FALSE)
      foreach(prefix IN LISTS ours)
        string(FIND "${section}" "${prefix}" at)
        if(at EQUAL 0)
          set(skip TRUE)
        endif()
      endforeach()
    endif()
    if(NOT skip AND NOT line STREQUAL "")
      string(APPEND kept "${line}\n")
    endif()
  endforeach()
endif()
set(class "VykExchangeObj Class")
string(APPEND kept
  "[${root}\\VykExchange2.VykExchangeObj]\n@=s:${class}\n"
  "[${root}\\VykExchange2.VykExchangeObj\\CLSID]\n@=s:${clsid}\n"
  "[${root}\\VykExchange2.VykExchangeObj.1]\n@=s:${class}\n"
  "[${root}\\VykExchange2.VykExchangeObj.1\\CLSID]\n@=s:${clsid}\n"
  "[${root}\\CLSID\\${clsid}]\n@=s:${class}\n"
  "[${root}\\CLSID\\${clsid}\\ProgID]\n@=s:VykExchange2.VykExchangeObj.1\n"
  "[${root}\\CLSID\\${clsid}\\VersionIndependentProgID]\n@=s:VykExchange2.VykExchangeObj\n"
  "[${root}\\CLSID\\${clsid}\\InprocServer32]\n@=s:${MODULE_PATH}\nThreadingModel=s:both\n")
file(WRITE "${REGISTRY_FILE}" "${kept}")
