#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and runs every test, in stages that run side by side unless
# one needs what another builds:
#   dev       the developers' build (build/, as scripts/run.sh leaves it) and all of its tests
#   sanitize  everything built by clang with ASan and UBSan on the software arithmetic
#             (build-sanitize/), and its tests
#   fuzz      each libFuzzer target of the sanitize build for 60 s, once that stage is done
#   arm64     the ARM64 cross build, GCC's Release build with Debian's hardening flags and warnings
#             as errors, its tests under qemu-user, and the same output as build/'s (build-arm64/,
#             scripts/test-arm64.sh), once the dev stage has built
# A new stage is a function stage_NAME below and its name in the list; after_NAME=STAGE makes it
# wait until that stage is done, after_NAME=STAGE-STEP until that stage has called mark STAGE-STEP.
# Builds run at the lowest priority, so that they take only what the tests leave: the tests that
# wait for windows, and the soak with its time limit, have the processor as if alone.
#
# Each stage's output goes to out/test/STAGE.log and is printed when the stage fails. Each stage's
# time is printed when it ends; the last lines sum them up.
#
#   bash scripts/test.sh [STAGE...]     the stages named, all without
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/presets.sh
source "$root/scripts/presets.sh"
logs=$root/out/test

# --- The stages: each a function stage_NAME, run with errexit in a subshell of its own.
stages=(dev sanitize fuzz)
# On an ARM64 machine the developers' stage is the ARM64 build already.
[ "$(dpkg --print-architecture)" = arm64 ] || stages+=(arm64)

# The developers' build goes first, at the tests' priority: its tests (the soak, valgrind) take
# longest, and the arm64 stage waits for its programs.
stage_dev() {
    TRIANGLE_BUILD_NICE=0 bash "$root/scripts/build.sh"
    mark dev-built
    preset_test dev
}

# Before the arm64 build: the fuzz stage waits for this one.
stage_sanitize() { TRIANGLE_BUILD_NICE=10 bash "$root/scripts/sanitize.sh"; }

# The fuzz targets are those of the sanitize build, run once that stage is done: its tests would
# take half of the fuzzers' processor.
after_fuzz=sanitize
stage_fuzz() { bash "$root/scripts/fuzz.sh" --preset sanitize; }

# The ARM64 stage compares with the programs of build/: it builds and tests from the start, and
# compares once the dev stage has built them (or has failed).
stage_arm64() { TRIANGLE_WAIT_FOR_HOST="$logs/dev-built.done $logs/dev.failed" bash "$root/scripts/test-arm64.sh"; }

# --- Running them.
# mark NAME: tells the stages waiting for NAME that it is done.
mark() { touch "$logs/$1.done"; }

# run_stage NAME: runs stage_NAME in the background once what it waits for is done, its output in
# the log; leaves NAME.done or NAME.failed and the time it took in NAME.time.
run_stage() {
    local name=$1 waits_for
    waits_for=$(eval "echo \${after_$name:-}")
    {
        if [ -n "$waits_for" ] && [[ " ${selected[*]} " == *" ${waits_for%%-*} "* ]]; then
            until [ -e "$logs/$waits_for.done" ] || [ -e "$logs/${waits_for%%-*}.failed" ]; do sleep 1; done
            if [ -e "$logs/${waits_for%%-*}.failed" ]; then
                echo "not run: the stage ${waits_for%%-*} failed" >"$logs/$name.log"
                touch "$logs/$name.failed"
                echo 0 >"$logs/$name.time"
                exit 0
            fi
        fi
        local start=$SECONDS status=0
        # The processor time of the stage's processes goes to NAME.times, however the stage ends.
        (
            trap 'times >"$logs/$name.times"' EXIT
            "stage_$name"
        ) >"$logs/$name.log" 2>&1 &
        wait $! || status=$?
        echo $((SECONDS - start)) >"$logs/$name.time"
        if [ "$status" -eq 0 ]; then
            mark "$name"
            echo "== $name: passed in $(minutes "$(cat "$logs/$name.time")") (processor $(processor "$name"))"
        else
            touch "$logs/$name.failed"
            echo "== $name: FAILED after $(minutes "$(cat "$logs/$name.time")"), exit code $status; its log:"
            cat "$logs/$name.log"
            echo "== end of the log of $name ($logs/$name.log)"
        fi
    } &
}

minutes() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }
# processor NAME: the processor time, user and system, of the stage's processes: the second line
# of what the shell's times told at its end.
processor() {
    minutes "$(awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/); printf "%d", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' \
        "$logs/$1.times" 2>/dev/null || echo 0)"
}

selected=("$@")
[ ${#selected[@]} -ne 0 ] || selected=("${stages[@]}")
for name in "${selected[@]}"; do
    declare -F "stage_$name" >/dev/null || {
        echo "test.sh: no stage \"$name\"; the stages are: ${stages[*]}" >&2
        exit 2
    }
done

start=$SECONDS
bash "$root/scripts/setup.sh"
rm -rf "$logs"
mkdir -p "$logs"
echo "== running the stages ${selected[*]} side by side; their logs go to out/test/"
for name in "${selected[@]}"; do
    run_stage "$name"
done
wait

passed=0 failed=0
echo "== stage times (all together $(minutes $((SECONDS - start))))"
for name in "${selected[@]}"; do
    if [ -e "$logs/$name.done" ]; then
        result=passed passed=$((passed + 1))
    else
        result=FAILED failed=$((failed + 1))
    fi
    summary=$(grep -E '^[0-9]+% tests passed|^fuzzing found|^ok: ' "$logs/$name.log" | tail -n 1 || true)
    printf '  %-10s %-7s %8s  processor %8s  %s\n' "$name" "$result" "$(minutes "$(cat "$logs/$name.time")")" \
        "$(processor "$name")" "$summary"
done
echo "stages: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
