#!/usr/bin/env bash
# tools/run after tools/test builds the program without warnings as errors:
# both use one build folder, and CMake keeps in its cache what the last
# configure set. Both scripts run for real on a build folder of this test's
# own, with their real configure; only the compiling, the installing and the
# suite's run are left out (a stand-in cmake records those), so the test
# reads the compile commands the build would run.
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

real_cmake=$(command -v cmake)
mkdir "$work/bin"
cat >"$work/bin/cmake" <<SHIM
#!/usr/bin/env bash
case " \$* " in
    *" --build "*|*" --install "*) echo "\$*" >>"$work/calls"; exit 0 ;;
esac
exec "$real_cmake" "\$@"
SHIM
printf '#!/bin/sh\nexit 0\n' >"$work/bin/ctest"
chmod +x "$work/bin/cmake" "$work/bin/ctest"

build="$work/build"
fail() { echo "FAIL: $*" >&2; exit 1; }
werror_commands() { ninja -C "$build" -t commands varnok | grep -c -- '-Werror' || true; }

PATH="$work/bin:$PATH" QLM_BUILD_DIR="$build" "$root/tools/test" >"$work/test.log" 2>&1 \
    || { cat "$work/test.log"; fail "tools/test did not configure"; }
[ "$(werror_commands)" -gt 0 ] || fail "tools/test configured no warnings as errors"

# No display: tools/run configures, builds and installs, then says it cannot
# start the program and ends with status 1.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$work/bin:$PATH" \
    QLM_BUILD_DIR="$build" "$root/tools/run" --folder "$work/pf" >"$work/run.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || { cat "$work/run.log"; fail "tools/run ended with $status"; }
grep -q -- "--target varnok" "$work/calls" || fail "tools/run built no program"
n=$(werror_commands)
[ "$n" -eq 0 ] || fail "tools/run after tools/test compiles $n files with warnings as errors"
grep -q '^CMAKE_COMPILE_WARNING_AS_ERROR:.*=OFF$' "$build/CMakeCache.txt" \
    || fail "the cache still turns warnings into errors"

# And tools/test after tools/run turns them on again.
PATH="$work/bin:$PATH" QLM_BUILD_DIR="$build" "$root/tools/test" >"$work/test2.log" 2>&1 \
    || { cat "$work/test2.log"; fail "tools/test did not configure"; }
[ "$(werror_commands)" -gt 0 ] || fail "tools/test after tools/run builds without warnings as errors"
echo "PASS"
