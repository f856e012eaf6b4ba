# Runs sniper-promo as its users do: files and standard streams, good and bad inputs.
# cmake -DTOOL=... -DEMULATOR=... -DWORK=... -P sniper_promo_test.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(document "<root><IDs NativePopupCount=\"1\" Package1=\"https://example.com/com.a.b.png\" DN=\"Pub\" UR=\"\" AUR=\"\"/></root>")
file(WRITE ${WORK}/doc.xml "${document}")
file(WRITE ${WORK}/pass.txt "Tool7PassPhrase1\n")
file(WRITE ${WORK}/wrong.txt "Wrong7PassPhrase\n")

set(failures 0)
function(fail message)
  message(SEND_ERROR "${message}")
endfunction()

# promo(<expected exit> <args...> [INPUT file] [OUTPUT file]); sets out and err.
function(promo expected)
  cmake_parse_arguments(arg "" "INPUT;OUTPUT" "" ${ARGN})
  set(redirect)
  if(arg_INPUT)
    list(APPEND redirect INPUT_FILE ${arg_INPUT})
  endif()
  if(arg_OUTPUT)
    list(APPEND redirect OUTPUT_FILE ${arg_OUTPUT})
  else()
    list(APPEND redirect OUTPUT_VARIABLE stdout)
  endif()
  execute_process(COMMAND ${EMULATOR} ${TOOL} ${arg_UNPARSED_ARGUMENTS} ${redirect}
                  ERROR_VARIABLE stderr RESULT_VARIABLE code)
  if(NOT code EQUAL expected)
    fail("sniper-promo ${arg_UNPARSED_ARGUMENTS}: exit ${code}, expected ${expected}; ${stderr}")
  endif()
  set(out "${stdout}" PARENT_SCOPE)
  set(err "${stderr}" PARENT_SCOPE)
endfunction()

function(expect_contains text part what)
  string(FIND "${text}" "${part}" at)
  if(at EQUAL -1)
    fail("${what}: \"${part}\" not in \"${text}\"")
  endif()
endfunction()

# Files in and out, round trip.
promo(0 seal --passphrase-file ${WORK}/pass.txt ${WORK}/doc.xml ${WORK}/sealed.txt)
promo(0 open --passphrase-file ${WORK}/pass.txt ${WORK}/sealed.txt ${WORK}/opened.xml)
file(READ ${WORK}/opened.xml opened)
if(NOT opened STREQUAL document)
  fail("open of a seal gave \"${opened}\"")
endif()
file(READ ${WORK}/sealed.txt sealed)
string(FIND "${sealed}" "NativePopupCount" plainInSeal)
if(NOT plainInSeal EQUAL -1)
  fail("the sealed file holds the plain text")
endif()

# Standard input and output.
promo(0 seal --passphrase-file ${WORK}/pass.txt INPUT ${WORK}/doc.xml OUTPUT ${WORK}/piped.txt)
promo(0 open --passphrase-file ${WORK}/pass.txt - INPUT ${WORK}/piped.txt)
if(NOT out STREQUAL document)
  fail("open from standard input gave \"${out}\"")
endif()

# What cannot be opened: a clear message, a non-zero exit, and OUT left as it was.
file(WRITE ${WORK}/keep.xml "untouched")
promo(1 open --passphrase-file ${WORK}/wrong.txt ${WORK}/sealed.txt ${WORK}/keep.xml)
expect_contains("${err}" "cannot open the envelope" "wrong pass phrase")
file(READ ${WORK}/keep.xml kept)
if(NOT kept STREQUAL "untouched")
  fail("a failed open replaced its output")
endif()
promo(1 open --passphrase-file ${WORK}/pass.txt ${WORK}/doc.xml)
expect_contains("${err}" "not Base64" "plain document")
file(WRITE ${WORK}/newline.txt "${sealed}\n")
promo(1 open --passphrase-file ${WORK}/pass.txt ${WORK}/newline.txt)
expect_contains("${err}" "line break" "trailing line break")
string(SUBSTRING "${sealed}" 0 100 truncated)
file(WRITE ${WORK}/truncated.txt "${truncated}")
promo(1 open --passphrase-file ${WORK}/pass.txt ${WORK}/truncated.txt)
expect_contains("${err}" "cannot open the envelope" "truncated envelope")
expect_contains("${err}" "blocks" "truncated envelope")

# check: a good sealed document passes; each fault is named, plain or sealed.
set(good "<root><IDs NativePopupCount=\"2\" Package1=\"https://example.com/icons/com.a.b.png\" Package2=\"http://example.com/com.c_d.png\" DN=\"Pub\" UR=\"https://example.com/global.txt\" AUR=\"https://example.com/account.txt\"/></root>")
file(WRITE ${WORK}/good.xml "${good}")
promo(0 seal --passphrase-file ${WORK}/pass.txt ${WORK}/good.xml ${WORK}/good.txt)
promo(0 check --passphrase-file ${WORK}/pass.txt ${WORK}/good.txt)
expect_contains("${out}" "a sealed envelope that opens" "check of a good document")
expect_contains("${out}" "0 error(s), 0 warning(s)" "check of a good document")
promo(1 check --passphrase-file ${WORK}/wrong.txt ${WORK}/good.txt)
expect_contains("${err}" "cannot open the envelope" "check with a wrong pass phrase")

set(bad "<root><IDs NativePopupCount=\"4\" Package1=\"https://example.com/bad id.png\" Package2=\"ftp://example.com/com.ok.png\" Package4=\"https://example.com/com.four.png\" UR=\"file:///etc/passwd\" AUR=\"https://example.com/a.txt\"/><IDs NativePopupCount=\"-3\"/></root>")
file(WRITE ${WORK}/bad.xml "${bad}")
promo(0 seal --passphrase-file ${WORK}/pass.txt ${WORK}/bad.xml ${WORK}/bad.txt)
promo(1 check --passphrase-file ${WORK}/pass.txt ${WORK}/bad.txt)
foreach(fault
    "error: IDs 1: Package1 \"https://example.com/bad id.png\" names no valid package id"
    "error: IDs 1: Package2 \"ftp://example.com/com.ok.png\" is not an http or https address"
    "warning: IDs 1: Package3 missing (NativePopupCount is 4)"
    "warning: IDs 1: DN is missing: the local file and the global-stage reply need it, the account-stage reply does not"
    "error: IDs 1: UR \"file:///etc/passwd\" is not an http or https address"
    "error: IDs 2: NativePopupCount \"-3\" is not a count of 0 or more"
    "4 error(s)")
  expect_contains("${out}" "${fault}" "check of a bad document")
endforeach()
string(FIND "${out}" "Package4" package4)
if(NOT package4 EQUAL -1)
  fail("check named the good Package4: ${out}")
endif()

# Plain documents are checked as they are; one that is no document or has no IDs fails.
promo(1 check --passphrase-file ${WORK}/pass.txt INPUT ${WORK}/bad.xml)
expect_contains("${out}" "a plain document" "check of a plain document")
expect_contains("${out}" "is not an http or https address" "check of a plain document")
file(WRITE ${WORK}/capped.xml "<root><IDs NativePopupCount=\"100000\" DN=\"P\" UR=\"\" AUR=\"\"/></root>")
promo(1 check --passphrase-file ${WORK}/pass.txt ${WORK}/capped.xml)
expect_contains("${out}" "is over 64, capped" "check of a huge count")
file(WRITE ${WORK}/broken.xml "<root><IDs></root>")
promo(1 check --passphrase-file ${WORK}/pass.txt ${WORK}/broken.xml)
expect_contains("${out}" "error: not a document: " "check of a broken document")
file(WRITE ${WORK}/noids.xml "<root><Ads/></root>")
promo(1 check --passphrase-file ${WORK}/pass.txt ${WORK}/noids.xml)
expect_contains("${out}" "error: no IDs element" "check of a document without IDs")

# Bad use: the pass phrase is never echoed.
promo(2 open --passphrase-file ${WORK}/absent.txt ${WORK}/sealed.txt)
expect_contains("${err}" "cannot read the pass phrase file" "missing pass phrase file")
promo(2 open --passphrase-file ${WORK}/pass.txt ${WORK}/absent.txt)
expect_contains("${err}" "cannot read" "missing input")
execute_process(COMMAND printf "a\\377" OUTPUT_FILE ${WORK}/bad.xml)
promo(1 seal --passphrase-file ${WORK}/pass.txt ${WORK}/bad.xml)
expect_contains("${err}" "UTF-8" "seal of a non-UTF-8 text")
string(FIND "${err}" "Tool7PassPhrase1" echoed)
if(NOT echoed EQUAL -1)
  fail("the pass phrase was printed")
endif()
