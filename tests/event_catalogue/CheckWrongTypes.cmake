# Compiles SOURCE with COMMAND and passes when every line of SOURCE marked "// wrong" stops at one of
# the bus's type checks: one failed check per marked line, each line named in the compiler's report,
# and no error in SOURCE itself (a mistake in the test would stop the compile for another reason).
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "the wrong uses of the bus compiled")
endif()

get_filename_component(name ${SOURCE} NAME)
if(output MATCHES "${name}:[0-9]+:[0-9]+: (fatal )?error")
    message(FATAL_ERROR "an error in ${name} itself:\n${output}")
endif()

string(REGEX MATCHALL "static assertion failed[^\n]*(Broadcast<E>|AddHandler<E>|bus handlers take)" checks
       "${output}")
list(LENGTH checks failed)

file(STRINGS ${SOURCE} lines)
set(number 0)
set(wrong 0)
foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "// wrong")
        math(EXPR wrong "${wrong} + 1")
        string(FIND "${output}" "${name}:${number}:" found)
        if(found EQUAL -1)
            message(FATAL_ERROR "${name}:${number} is marked wrong but the compiler did not stop at it:\n"
                                "${line}\n\n${output}")
        endif()
    endif()
endforeach()
if(wrong EQUAL 0 OR NOT failed EQUAL wrong)
    message(FATAL_ERROR "${wrong} lines are marked wrong, ${failed} bus checks failed:\n${output}")
endif()
