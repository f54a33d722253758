#!/usr/bin/env bash
# tools/run and tools/test share one build: both use one build folder,
# configured alike (warnings as errors), so that tools/run after tools/test
# compiles nothing again, and a new folder that tools/run configures is one
# tools/test takes as it is. A warning that stops tools/run's build has the
# program built again without warnings as errors; any other failure stops
# it. Both scripts run for real on build folders of this test's own, with
# their real configure; only the compiling, the installing and the suite's
# run are left out (a stand-in cmake records those, and fails a build as
# this test tells it), so the test reads the compile commands the build
# would run.
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

real_cmake=$(command -v cmake)
mkdir "$work/bin"
# $work/fails: "warning" fails a build configured with warnings as errors as
# a warning does; "error" fails every build as a fault of the code does.
cat >"$work/bin/cmake" <<SHIM
#!/usr/bin/env bash
case " \$* " in
    *" --build "*)
        echo "\$*" >>"$work/calls"
        dir=""; prev=""
        for a in "\$@"; do [ "\$prev" = --build ] && dir=\$a; prev=\$a; done
        fails=\$(cat "$work/fails" 2>/dev/null || true)
        if [ "\$fails" = warning ] && grep -q '^CMAKE_COMPILE_WARNING_AS_ERROR:.*=ON$' "\$dir/CMakeCache.txt"; then
            echo "x.cpp:3:9: error: unused variable 'a' [-Werror=unused-variable]"
            echo "cc1plus: all warnings being treated as errors"
            exit 1
        fi
        if [ "\$fails" = error ]; then
            echo "x.cpp:3:9: error: expected ';' before '}' token"
            exit 1
        fi
        exit 0 ;;
    *" --install "*) echo "\$*" >>"$work/calls"; exit 0 ;;
esac
exec "$real_cmake" "\$@"
SHIM
printf '#!/bin/sh\nexit 0\n' >"$work/bin/ctest"
chmod +x "$work/bin/cmake" "$work/bin/ctest"

fail() { echo "FAIL: $*" >&2; exit 1; }
commands() { ninja -C "$1" -t commands varnok; }
werror_commands() { commands "$1" | grep -c -- '-Werror' || true; }
count() { grep -c -e "$1" "$work/calls" 2>/dev/null || true; }
test_in() {
    PATH="$work/bin:$PATH" QLM_BUILD_DIR="$1" "$root/tools/test" >"$work/test.log" 2>&1 \
        || { cat "$work/test.log"; fail "tools/test did not configure"; }
}
# No display: tools/run configures, builds and installs, then says it cannot
# start the program and ends with status 1.
run_in() {
    rm -f "$work/calls"
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$work/bin:$PATH" \
        QLM_BUILD_DIR="$1" "$root/tools/run" --folder "$work/pf" >"$work/run.log" 2>&1 || status=$?
}

# tools/run after tools/test: the same compile commands, so nothing is
# compiled again.
build="$work/build"
test_in "$build"
[ "$(werror_commands "$build")" -gt 0 ] || fail "tools/test configured no warnings as errors"
commands "$build" >"$work/after-test"
run_in "$build"
[ "$status" -eq 1 ] || { cat "$work/run.log"; fail "tools/run ended with $status"; }
[ "$(count '--target varnok')" -eq 1 ] || fail "tools/run built the program $(count '--target varnok') times"
[ "$(count '--install')" -eq 1 ] || fail "tools/run installed nothing"
commands "$build" | cmp -s - "$work/after-test" \
    || fail "tools/run after tools/test compiles with other commands: it would compile everything again"

# A new folder configured by tools/run is one that tools/test takes as it is.
fresh="$work/fresh"
run_in "$fresh"
[ "$status" -eq 1 ] || { cat "$work/run.log"; fail "tools/run in a new folder ended with $status"; }
commands "$fresh" >"$work/after-run"
test_in "$fresh"
commands "$fresh" | cmp -s - "$work/after-run" \
    || fail "tools/test after tools/run compiles with other commands: it would compile everything again"

# A warning that stops the build: built again without warnings as errors,
# and installed.
echo warning >"$work/fails"
run_in "$build"
[ "$status" -eq 1 ] || { cat "$work/run.log"; fail "tools/run after a warning ended with $status"; }
[ "$(count '--target varnok')" -eq 2 ] || fail "a warning did not have the program built again"
[ "$(count '--install')" -eq 1 ] || fail "tools/run after a warning installed nothing"
[ "$(werror_commands "$build")" -eq 0 ] || fail "built again with warnings as errors"
grep -q "without warnings as errors" "$work/run.log" || fail "tools/run did not say why it built again"
# tools/test turns them on again, and tools/run then keeps the folder as
# tools/test left it.
rm -f "$work/fails"
test_in "$build"
[ "$(werror_commands "$build")" -gt 0 ] || fail "tools/test after tools/run builds without warnings as errors"
run_in "$build"
commands "$build" | cmp -s - "$work/after-test" || fail "tools/run changed the compile commands"

# Any other failure stops tools/run: one build, nothing installed.
echo error >"$work/fails"
run_in "$build"
[ "$status" -ne 0 ] || fail "a failed build went on"
[ "$(count '--target varnok')" -eq 1 ] || fail "a fault of the code had the program built again"
[ "$(count '--install')" -eq 0 ] || fail "a failed build was installed"
[ "$(werror_commands "$build")" -gt 0 ] || fail "a fault of the code turned warnings as errors off"
echo "PASS"
